// A fresh folder under the system's temporary folder for one test, removed
// with everything in it afterwards. Engine paths into it are Shift-JIS with
// backslashes, as the engine builds them; Native() gives the file-system
// (UTF-8) path for checking what reached the disk.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sjis.h"
#include "support/unique_folder.h"
#include "support/utf8_path.h"

namespace sorivane::testing {

class TempFolder {
public:
    TempFolder() {
        root_ = MakeUniqueFolder("sorivane");
        EXPECT_FALSE(root_.empty()) << "no temporary folder";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!root_.empty()) std::filesystem::remove_all(Utf8Path(root_), ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The UTF-8 file-system path of a name below the folder ("" = the folder).
    std::string Native(std::string_view utf8Name = {}) const {
        return utf8Name.empty() ? root_ : root_ + "/" + std::string(utf8Name);
    }

    // The same place as a Shift-JIS engine path; utf8Name may use '/'.
    std::string Engine(std::string_view utf8Name = {}) const {
        std::string sjis = platform::Utf8ToSjis(Native(utf8Name));
        for (char& c : sjis) {
            if (c == '/') c = '\\';
        }
        return sjis;
    }

    void WriteBytes(std::string_view utf8Name, std::string_view bytes) const {
        std::ofstream out(Utf8Path(Native(utf8Name)), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << utf8Name;
    }

    // The file's bytes, or "<missing>" when it cannot be opened.
    std::string ReadBytes(std::string_view utf8Name) const {
        std::ifstream in(Utf8Path(Native(utf8Name)), std::ios::binary);
        if (!in) return "<missing>";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Names of the entries directly in the folder (or in a subfolder).
    std::vector<std::string> Entries(std::string_view utf8Name = {}) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(Native(utf8Name)))) {
            names.push_back(Utf8Text(entry.path().filename()));
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string root_;
};

}  // namespace sorivane::testing
