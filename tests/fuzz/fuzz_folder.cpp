/*
 * Gives the process a temporary folder and makes it the player's game folder until exit. Inputs
 * are written below it by UTF-8 path, and Engine turns the same relative path into the form the
 * readers expect.
 */
#include "fuzz_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/paths.h"
#include "platform/sjis.h"

namespace sorivane::fuzz {

namespace fs = std::filesystem;

FuzzFolder::FuzzFolder() {
    // In memory where there is such a folder: the readers write files
    // (whole-file replacement syncs them), once per input.
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm")
                                                               : fs::temp_directory_path();
    // mkdtemp overwrites the six X in place, so the pattern has to be a writable string.
    std::string pattern = (base / "sorivane-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("sorivane fuzz: no temporary folder");
        abort();
    }
    // Has to come before the next line, since Engine builds its path from root_.
    root_ = pattern;
    platform::SetExeDirForTesting(Engine(""));
}

FuzzFolder::~FuzzFolder() {
    platform::SetExeDirForTesting("");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

void FuzzFolder::Write(const std::string& relativePath, std::string_view bytes) const {
    const fs::path path = fs::path(root_) / relativePath;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FuzzFolder::Engine(const std::string& relativePath) const {
    std::string path = platform::Utf8ToSjis(relativePath.empty() ? root_ : root_ + "/" + relativePath);
    // Replacing single bytes cannot split a character: second bytes in Shift-JIS start at 0x40,
    // above the slash at 0x2F.
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

const FuzzFolder& Folder() {
    // Lives until exit, when its destructor removes the folder.
    static FuzzFolder folder;
    return folder;
}

}  // namespace sorivane::fuzz
