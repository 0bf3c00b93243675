/*
 * Tries up to 100 random six-character endings and returns the first folder it could create, so
 * the creation itself is the test for a free name.
 */
#include "support/unique_folder.h"

#include <filesystem>
#include <random>

#include "support/utf8_path.h"

namespace sorivane::testing {

std::string MakeUniqueFolder(std::string_view prefix) {
    static std::mt19937_64 random{std::random_device{}()};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name(prefix);
        name += '-';
        for (int i = 0; i < 6; ++i) name += "abcdefghijklmnopqrstuvwxyz0123456789"[random() % 36];
        // With an error code the call reports a failed creation without throwing, and the loop
        // goes on.
        std::error_code error;
        // create_directory is false for a folder that already exists.
        if (std::filesystem::create_directory(base / name, error)) {
            return Utf8Text(base / name);
        }
    }
    return {};
}

}  // namespace sorivane::testing
