// Where the player keeps the bytes of a game's script files from reading
// until their events are made: side by side in large blocks rather than a
// buffer each. A large game's scripts (a hundred times the story bench's,
// 4 MB) then cost a few huge-page faults instead of a thousand page faults,
// on the thread that reads them while the window is being made.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace sorivane::platform {
class BulkBlock;
}

namespace sorivane::project {

// A script file's bytes; they stay as long as anyone holds them.
using ScriptBytes = std::shared_ptr<const std::string_view>;

// One game's reading (ReadCheckedScripts); not shared between threads.
class ScriptStore {
public:
    ScriptStore();
    ~ScriptStore();

    // Reads a whole regular file, as platform::ReadWholeFile does (false and
    // errno when it cannot be read).
    bool Read(const std::string& sjisPath, ScriptBytes* bytes);

private:
    // Room for size more bytes at *at, in the block returned (null when no
    // memory could be had): the current block, or a new one.
    std::shared_ptr<platform::BulkBlock> Place(std::size_t size, char** at);

    std::shared_ptr<platform::BulkBlock> block_;
    std::size_t used_ = 0;
    int blocksMade_ = 0;
};

}  // namespace sorivane::project
