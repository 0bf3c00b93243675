/*
 * Keeps the record of built outputs and decides from it whether one must be made again. A caller
 * loads the record, asks UpToDate with a fingerprint of the inputs, and calls Record once the
 * output is written, then Save. Load reads back the line layout that Save writes, so the two must
 * change together.
 */
#include "build/build_state.h"

#include <sys/stat.h>

#include <sstream>

#include "support/file_io.h"

namespace sorivane::tools {

namespace fs = std::filesystem;

bool StampOf(const fs::path& path, FileStamp* stamp) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    stamp->size = static_cast<std::uintmax_t>(info.st_size);
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    stamp->modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

void BuildState::Load(const fs::path& out) {
    outputs_.clear();
    std::string bytes;
    std::string error;
    if (!ReadFileBytes((out / kFileName).string(), &bytes, &error)) return;
    std::istringstream in(bytes);
    std::string line;
    // Each line: fingerprint size time path (the path last: it may hold blanks).
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        BuiltOutput built;
        std::string path;
        // One unreadable line also discards the entries already taken, so a damaged record is not
        // used in part.
        if (!(fields >> std::hex >> built.fingerprint >> std::dec >> built.stamp.size >> built.stamp.modified)) {
            outputs_.clear();
            return;
        }
        // Skips the single blank after the time; without this the path would start with a blank
        // and match no output.
        fields.get();
        std::getline(fields, path);
        if (path.empty()) {
            outputs_.clear();
            return;
        }
        outputs_[path] = built;
    }
}

bool BuildState::Save(const fs::path& out) const {
    std::ostringstream text;
    for (const auto& [path, built] : outputs_) {
        text << std::hex << built.fingerprint << std::dec << ' ' << built.stamp.size << ' ' << built.stamp.modified
             << ' ' << path << '\n';
    }
    std::string error;
    return WriteFileReplacing((out / kFileName).string(), text.str(), &error);
}

bool BuildState::UpToDate(const fs::path& out, const std::string& output, std::uint64_t fingerprint) const {
    auto it = outputs_.find(output);
    if (it == outputs_.end() || it->second.fingerprint != fingerprint) return false;
    FileStamp now;
    return StampOf(out / output, &now) && now == it->second.stamp;
}

void BuildState::Record(const fs::path& out, const std::string& output, std::uint64_t fingerprint) {
    BuiltOutput built{fingerprint, {}};
    // An output that cannot be stamped loses its entry, so UpToDate answers false and it is made
    // again.
    if (!StampOf(out / output, &built.stamp)) {
        outputs_.erase(output);
        return;
    }
    outputs_[output] = built;
}

void Fingerprint::Add(std::string_view text) {
    // Read as unsigned: a byte such as 0x82 in a signed char would be sign-extended and flip the
    // upper bits of the hash as well.
    for (unsigned char c : text) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
    // A separator, so that "ab"+"c" differs from "a"+"bc".
    hash_ ^= 0xFF;
    hash_ *= 1099511628211ull;
}

void Fingerprint::Add(std::uint64_t number) { Add(std::to_string(number)); }

void Fingerprint::AddFile(const fs::path& path) {
    Add(path.string());
    FileStamp stamp;
    if (StampOf(path, &stamp)) {
        Add(stamp.size);
        Add(static_cast<std::uint64_t>(stamp.modified));
    } else {
        // Stands in for size and time, so the fingerprint changes once the file appears.
        Add("missing");
    }
}

}  // namespace sorivane::tools
