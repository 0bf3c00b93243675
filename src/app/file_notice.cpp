/*
 * Builds a one-line notice for each file trouble taken from the platform layer and passes it to
 * the media layer.
 */
#include "app/file_notice.h"

#include "platform/errors.h"

#include "engine/texts.h"
#include "media/notice.h"
#include "platform/sjis.h"

namespace sorivane::app {

namespace {

const char* Reason(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return engine::texts::kReasonDiskFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return engine::texts::kReasonReadOnly;
        case EFBIG:
            return engine::texts::kReasonTooLarge;
        default:
            return engine::texts::kReasonWriteError;
    }
}

}  // namespace

std::string NoticeText(const platform::FileTrouble& trouble) {
    // The second byte of a Shift-JIS character can equal a backslash, so a plain byte search could
    // cut a character in half. "savedata\1.dat" gives "1.dat"; a path without a backslash is used
    // whole.
    const std::size_t cut = platform::FindLastBackslash(trouble.sjisPath);
    std::string text = cut == std::string::npos ? trouble.sjisPath : trouble.sjisPath.substr(cut + 1);
    text += ' ';
    // A failed load is given the same reason whatever its error code; only failed writes go
    // through Reason.
    if (trouble.loading) {
        text += engine::texts::kNoticeCannotLoad;
        text += engine::texts::kReasonDamaged;
    } else {
        text += engine::texts::kNoticeCannotWrite;
        text += Reason(trouble.error);
    }
    return text;
}

void ShowFileTroubles() {
    for (const platform::FileTrouble& trouble : platform::TakeFileTroubles()) {
        media::ShowNotice(NoticeText(trouble).c_str());
    }
}

}  // namespace sorivane::app
