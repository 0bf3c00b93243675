// Marks every message of the story bench's title sequence as read, through
// the player's own read-record writer, so that a skip can pass them all.
// Usage: story_mark_read GAME_FOLDER
#include <cstdio>
#include <string>

#include "events/message/read_record.h"
#include "platform/paths.h"
#include "platform/sjis.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s GAME_FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = sorivane::platform::Utf8ToSjis(argv[1]);
    for (char& c : folder) {
        if (c == '/') c = '\\';
    }
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    sorivane::platform::SetExeDirForTesting(folder);
    // Beyond every event index of the sequence: all its messages count as read.
    constexpr int kPastTheEnd = 100000;
    const bool stored = sorivane::events::StoreReadIndex(
        sorivane::events::ReadRecordPath(), sorivane::platform::Utf8ToSjis("タイトル"),
        sorivane::platform::Utf8ToSjis("タイトル画面"), kPastTheEnd);
    return stored ? 0 : 1;
}
