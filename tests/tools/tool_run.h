// Runs a built tool in a shell and captures what it printed, and gives each
// test its own scratch folder.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace sorivane::tools::testing {

struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Single quotes for the shell; the tests' own paths hold no single quote.
inline std::string Quote(const std::string& text) {
    return "'" + text + "'";
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "sorivane-tool-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs "tool args" (args already quoted) with stdout and stderr captured.
    ToolRun Run(const std::string& tool, const std::string& args) {
        const auto out = dir_ / ".stdout";
        const auto err = dir_ / ".stderr";
        const std::string command =
            Quote(tool) + " " + args + " >" + Quote(out.string()) + " 2>" + Quote(err.string());
        const int status = std::system(command.c_str());
        ToolRun run;
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadAll(out);
        run.err = ReadAll(err);
        std::filesystem::remove(out);
        std::filesystem::remove(err);
        return run;
    }

    std::filesystem::path dir_;
};

}  // namespace sorivane::tools::testing
