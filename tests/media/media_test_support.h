// Shared by the media tests: a fixture that starts and ends the media layer,
// pixel helpers and scratch folders.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "encoded_media.h"
#include "media/screen.h"
#include "platform/sjis.h"
#include "support/utf8_path.h"

namespace sorivane::media::testing {

// Each test runs against a freshly started media layer, frames unpaced.
class MediaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(MediaInit(), 0);
        SetFramePacing(false);
    }
    void TearDown() override { MediaEnd(); }
};

inline int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
inline int Green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
inline int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }
inline int Alpha(std::uint32_t p) { return static_cast<int>(p >> 24); }

// A fresh folder under the build tree for files a test writes, one per test
// so that tests running side by side do not share it.
inline std::string ScratchDir(const std::string& name) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string owner =
        test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("none");
    const std::filesystem::path dir =
        std::filesystem::path(SORIVANE_BINARY_DIR) / "media_scratch" / owner / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // With slashes on Windows too, as the engine's own paths are.
    return sorivane::testing::Utf8Text(dir);
}

// An absolute UTF-8 file-system path as the engine writes it: Shift-JIS
// bytes with backslashes.
inline std::string EnginePath(const std::string& utf8Path) {
    std::string path = platform::Utf8ToSjis(utf8Path);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

}  // namespace sorivane::media::testing
