// What the last build of a game folder made, so that the next build redoes
// only what changed. Kept in OUT/.sorivane-build; each output is recorded
// with a fingerprint of its inputs (their names, sizes and modification
// times) and its own size and time, so an output changed or removed behind
// the build's back is made again too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace sorivane::tools {

struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t modified = 0;  // nanoseconds
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a regular file; false when there is none.
bool StampOf(const std::filesystem::path& path, FileStamp* stamp);

struct BuiltOutput {
    std::uint64_t fingerprint = 0;
    FileStamp stamp;
};

class BuildState {
public:
    // Reads OUT/.sorivane-build; a missing or damaged record is an empty one
    // (everything is made again).
    void Load(const std::filesystem::path& out);
    // Written whole after every output, so an interrupted build keeps what
    // it finished. False when it cannot be written.
    bool Save(const std::filesystem::path& out) const;

    // Whether output (relative to OUT) was made from inputs of this
    // fingerprint and is still as it was left.
    bool UpToDate(const std::filesystem::path& out, const std::string& output, std::uint64_t fingerprint) const;
    void Record(const std::filesystem::path& out, const std::string& output, std::uint64_t fingerprint);
    void Forget(const std::string& output) { outputs_.erase(output); }

    const std::map<std::string, BuiltOutput>& Outputs() const { return outputs_; }

    static constexpr const char* kFileName = ".sorivane-build";

private:
    std::map<std::string, BuiltOutput> outputs_;  // by path relative to OUT, '/'
};

// Fingerprints: FNV-1a over the pieces added.
class Fingerprint {
public:
    void Add(std::string_view text);
    void Add(std::uint64_t number);
    // A file's name (as given), size and time; a missing file counts too.
    void AddFile(const std::filesystem::path& path);
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 1469598103934665603ull;
};

}  // namespace sorivane::tools
