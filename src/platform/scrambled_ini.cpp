#include "platform/scrambled_ini.h"

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/locked_update.h"
#include "platform/paths.h"
#include "platform/scramble.h"

namespace sorivane::platform {

namespace {

// The player writes a few hundred lines at most; a bigger file is not one of
// its own and is neither searched nor rewritten.
constexpr std::size_t kMaxFileBytes = 16u << 20;

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

bool IsHeader(std::string_view line) {
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

// Where an entry stands, or would go, in the bytes of a file.
struct Place {
    bool sectionFound = false;
    // Just past the section's last line that is not empty (its line end
    // included); new entries go there.
    std::size_t insertAt = 0;
    // The last line of the file has no line end, and insertAt is its end.
    bool insertAfterUnended = false;
    bool keyFound = false;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

// Walks the first section of that (scrambled) name: calls entry(key,
// valueBegin, valueEnd) for each of its lines that holds a '=' until it
// returns true, and says where that section ends. Both a single look-up and
// the rewrite of a frame's entries read the file through here.
Place WalkSection(std::string_view text, std::string_view section,
                  const std::function<bool(std::string_view, std::size_t, std::size_t)>& entry) {
    Place place;
    bool inSection = false;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t newline = text.find('\n', begin);
        const bool ended = newline != std::string_view::npos;
        std::size_t end = ended ? newline : text.size();
        const std::size_t next = ended ? newline + 1 : text.size();
        // CR LF ends a line; a CR anywhere else is part of the line.
        if (ended && end > begin && text[end - 1] == '\r') --end;
        const std::string_view line = text.substr(begin, end - begin);
        if (IsHeader(line)) {
            if (inSection) break;
            if (!place.sectionFound && line.substr(1, line.size() - 2) == section) {
                place.sectionFound = true;
                inSection = true;
                place.insertAt = next;
                place.insertAfterUnended = !ended;
            }
        } else if (inSection && !line.empty()) {
            place.insertAt = next;
            place.insertAfterUnended = !ended;
            const std::size_t equals = line.rfind('=');
            if (equals != std::string_view::npos && entry(line.substr(0, equals), begin + equals + 1, end)) {
                return place;
            }
        }
        begin = next;
    }
    return place;
}

// section and key are the scrambled names.
Place Locate(std::string_view text, std::string_view section, std::string_view key) {
    Place found;
    Place place = WalkSection(text, section, [&](std::string_view name, std::size_t begin, std::size_t end) {
        if (name != key) return false;
        found.keyFound = true;
        found.valueBegin = begin;
        found.valueEnd = end;
        return true;
    });
    place.keyFound = found.keyFound;
    place.valueBegin = found.valueBegin;
    place.valueEnd = found.valueEnd;
    return place;
}

std::string_view LineEnd(std::string_view text) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) return "\r\n";
    return (newline > 0 && text[newline - 1] == '\r') ? "\r\n" : "\n";
}

}  // namespace

std::optional<std::string> ScrambledIni::Find(std::string_view section, std::string_view key) const {
    const Place place = Locate(bytes_, ScrambleName(section), ScrambleName(key));
    if (!place.keyFound) return std::nullopt;
    return UnscrambleValue(std::string_view(bytes_).substr(place.valueBegin,
                                                           place.valueEnd - place.valueBegin));
}

bool ScrambledIni::Set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string sectionName = ScrambleName(section);
    const std::string keyName = ScrambleName(key);
    const std::string stored = ScrambleValue(value);
    if (HoldsLineBreak(sectionName) || HoldsLineBreak(keyName) || HoldsLineBreak(stored) ||
        stored.find('=') != std::string::npos) {
        return false;
    }
    const std::string entry = keyName + "=" + stored;
    if (IsHeader(entry)) return false;

    const Place place = Locate(bytes_, sectionName, keyName);
    const std::string lineEnd(LineEnd(bytes_));
    if (place.keyFound) {
        bytes_.replace(place.valueBegin, place.valueEnd - place.valueBegin, stored);
    } else if (place.sectionFound) {
        std::string lines = entry + lineEnd;
        if (place.insertAfterUnended) lines.insert(0, lineEnd);
        bytes_.insert(place.insertAt, lines);
    } else {
        if (!bytes_.empty() && bytes_.back() != '\n') bytes_ += lineEnd;
        bytes_ += "[" + sectionName + "]" + lineEnd + entry + lineEnd;
    }
    return true;
}

bool ScrambledIni::SetAll(std::string_view section, const std::map<std::string, std::string>& entries) {
    const std::string sectionName = ScrambleName(section);
    if (HoldsLineBreak(sectionName)) return false;
    // scrambled key -> scrambled value, for the entries a line can hold.
    std::map<std::string, std::string, std::less<>> wanted;
    for (const auto& [key, value] : entries) {
        std::string keyName = ScrambleName(key);
        std::string stored = ScrambleValue(value);
        if (HoldsLineBreak(keyName) || HoldsLineBreak(stored) || stored.find('=') != std::string::npos ||
            IsHeader(keyName + "=" + stored)) {
            continue;
        }
        wanted.emplace(std::move(keyName), std::move(stored));
    }
    if (wanted.empty()) return true;

    // One pass over the file: each key's first line in the first section
    // of that name gets its value; the keys no line holds go after the
    // section's last line (or into a new section).
    struct Replacement {
        std::size_t begin;
        std::size_t end;
        std::string value;
    };
    std::vector<Replacement> replacements;
    const Place place = WalkSection(bytes_, sectionName, [&](std::string_view name, std::size_t begin, std::size_t end) {
        const auto found = wanted.find(name);
        if (found != wanted.end()) {
            // Only the key's first line; a later one stays as it is.
            replacements.push_back({begin, end, std::move(found->second)});
            wanted.erase(found);
        }
        return false;
    });

    const std::string lineEnd(LineEnd(bytes_));
    std::string added;
    // In the order of the plain names, as one Set after another adds them.
    for (const auto& entry : entries) {
        const auto left = wanted.find(ScrambleName(entry.first));
        if (left != wanted.end()) added += left->first + "=" + left->second + lineEnd;
    }
    std::string result;
    result.reserve(bytes_.size() + added.size() + sectionName.size() + 8);
    std::size_t copied = 0;
    for (const Replacement& replacement : replacements) {
        result.append(bytes_, copied, replacement.begin - copied);
        result.append(replacement.value);
        copied = replacement.end;
    }
    if (place.sectionFound) {
        result.append(bytes_, copied, place.insertAt - copied);
        if (!added.empty() && place.insertAfterUnended) result += lineEnd;
        result += added;
        result.append(bytes_, place.insertAt, std::string::npos);
    } else {
        result.append(bytes_, copied, std::string::npos);
        if (!result.empty() && result.back() != '\n') result += lineEnd;
        result += "[" + sectionName + "]" + lineEnd + added;
    }
    bytes_ = std::move(result);
    return true;
}

std::optional<std::string> ReadScrambledEntry(const std::string& sjisPath, std::string_view section,
                                              std::string_view key) {
    std::string bytes;
    if (!ReadWholeFile(sjisPath, &bytes, kMaxFileBytes)) return std::nullopt;
    return ScrambledIni(std::move(bytes)).Find(section, key);
}

bool WriteScrambledEntry(const std::string& sjisPath, std::string_view section,
                         std::string_view key, std::string_view value) {
    return UpdateFileLocked(sjisPath, kMaxFileBytes, [&](std::string& bytes) {
        ScrambledIni file(std::move(bytes));
        const bool set = file.Set(section, key, value);
        bytes = file.Bytes();
        return set;
    });
}

bool WriteScrambledEntries(const std::string& sjisPath, std::string_view section,
                           const std::map<std::string, std::string>& entries) {
    // A file that cannot be read (a folder in its place, far too big) is
    // left alone; a missing one is created.
    return UpdateFileLocked(sjisPath, kMaxFileBytes, [&](std::string& bytes) {
        ScrambledIni file(std::move(bytes));
        file.SetAll(section, entries);
        bytes = file.Bytes();
        return true;
    });
}

}  // namespace sorivane::platform
