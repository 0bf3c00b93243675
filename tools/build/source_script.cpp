/*
 * Picks one encoding for the whole script, UTF-8 before strict Shift-JIS, and hands UTF-8 text to
 * EncodeScript either way. Lines are examined singly only after both have failed.
 */
#include "build/source_script.h"

#include "support/sjis_strict.h"

namespace sorivane::tools {

EncodedScript EncodeSourceScript(std::string_view bytes, ScriptKind kind) {
    if (IsUtf8(bytes)) return EncodeScript(bytes, kind);
    const SjisConversion utf8 = SjisToUtf8Strict(bytes);
    if (utf8.ok) return EncodeScript(utf8.sjis, kind);
    // Name the first line that is neither.
    EncodedScript failed;
    failed.problem = "the text is neither UTF-8 nor Shift-JIS; save the file as UTF-8";
    // Counts from 1: bad bytes after two good lines give 3.
    std::size_t number = 1;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        const std::string_view line = bytes.substr(0, lf);
        if (!IsUtf8(line) && !SjisToUtf8Strict(line).ok) break;
        if (lf == std::string_view::npos) break;
        bytes.remove_prefix(lf + 1);
        ++number;
    }
    failed.badLine = number;
    return failed;
}

}  // namespace sorivane::tools
