#include "platform/ini.h"

#include <cerrno>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/numbers.h"
#include "platform/paths.h"

namespace sorivane::platform {

namespace {

// The player's INI files hold a few dozen lines; anything this big is not
// one of them and is neither parsed nor rewritten.
constexpr std::size_t kMaxIniBytes = 16u << 20;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

char FoldAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualNames(std::string_view a, std::string_view b, NameMatch match) {
    if (a.size() != b.size()) return false;
    if (match == NameMatch::Exact) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

bool HoldsLineBreak(std::string_view text) {
    return text.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos;
}

// One line of the file: its text is [begin, end) without the line end, the
// next line starts at next.
struct Line {
    std::size_t begin;
    std::size_t end;
    std::size_t next;
};

std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t newline = text.find('\n', begin);
        if (newline == std::string_view::npos) {
            lines.push_back({begin, text.size(), text.size()});
            break;
        }
        std::size_t end = newline;
        if (end > begin && text[end - 1] == '\r') --end;
        lines.push_back({begin, end, newline + 1});
        begin = newline + 1;
    }
    return lines;
}

// A section header is a line whose first and last non-blank bytes are the
// brackets; the name is what lies between, trimmed. Taking the last ']' lets
// a name hold brackets of its own.
bool ParseSectionHeader(std::string_view line, std::string_view* name) {
    const std::string_view trimmed = Trim(line);
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return false;
    *name = Trim(trimmed.substr(1, trimmed.size() - 2));
    return true;
}

enum class KeyMatch { None, Weak, Strong };

// Whether line is "key=value" for this key: the whole key text (after leading
// blanks), optional blanks, then '='. A key may itself contain '=', so a line
// "a=b=c" answers both key "a" (value "b=c") and key "a=b" (value "c"). The
// reading whose value holds no further '=' is the strong one and wins; values
// the player writes never contain '='.
KeyMatch MatchKey(std::string_view line, std::string_view key, NameMatch nameMatch,
                  std::size_t* valueStart) {
    std::size_t pos = 0;
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (line.size() - pos < key.size() || !EqualNames(line.substr(pos, key.size()), key, nameMatch)) {
        return KeyMatch::None;
    }
    pos += key.size();
    while (pos < line.size() && IsBlank(line[pos])) ++pos;
    if (pos >= line.size() || line[pos] != '=') return KeyMatch::None;
    *valueStart = pos + 1;
    return line.find('=', pos + 1) == std::string_view::npos ? KeyMatch::Strong : KeyMatch::Weak;
}

// Where a key lives in a file: its section (the first of that name), the
// line that answers the key and the last non-blank line of the section.
struct KeyPlace {
    bool sectionFound = false;
    std::size_t lastFilledLine = 0;
    int strongLine = -1;
    std::size_t strongValue = 0;
    int weakLine = -1;
    std::size_t weakValue = 0;
};

KeyPlace FindKey(std::string_view text, const std::vector<Line>& lines, std::string_view section,
                 std::string_view key, NameMatch nameMatch) {
    KeyPlace place;
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = text.substr(lines[i].begin, lines[i].end - lines[i].begin);
        std::string_view name;
        if (ParseSectionHeader(line, &name)) {
            if (inSection) break;
            if (!place.sectionFound && EqualNames(name, section, nameMatch)) {
                place.sectionFound = true;
                place.lastFilledLine = i;
                inSection = true;
            }
            continue;
        }
        if (!inSection) continue;
        if (!Trim(line).empty()) place.lastFilledLine = i;
        std::size_t valueStart = 0;
        const KeyMatch match = MatchKey(line, key, nameMatch, &valueStart);
        if (match == KeyMatch::Strong && place.strongLine < 0) {
            place.strongLine = static_cast<int>(i);
            place.strongValue = valueStart;
        } else if (match == KeyMatch::Weak && place.weakLine < 0) {
            place.weakLine = static_cast<int>(i);
            place.weakValue = valueStart;
        }
    }
    return place;
}

// The value as the platform hands it out: trimmed, a pair of enclosing
// quotes dropped, cut at a NUL byte (callers treat it as C text).
std::string CleanValue(std::string_view raw) {
    std::string_view value = Trim(raw);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    const std::size_t nul = value.find('\0');
    if (nul != std::string_view::npos) value = value.substr(0, nul);
    return std::string(value);
}

bool LookupValue(const std::string& section, const std::string& key, const std::string& sjisPath,
                 NameMatch nameMatch, std::string* value) {
    const std::string_view wantedKey = Trim(key);
    if (wantedKey.empty()) return false;
    std::string text;
    if (!ReadWholeFile(sjisPath, &text, kMaxIniBytes)) return false;
    const std::vector<Line> lines = SplitLines(text);
    const KeyPlace place = FindKey(text, lines, Trim(section), wantedKey, nameMatch);
    int line = place.strongLine;
    std::size_t valueStart = place.strongValue;
    if (line < 0) {
        line = place.weakLine;
        valueStart = place.weakValue;
    }
    if (line < 0) return false;
    const Line& found = lines[static_cast<std::size_t>(line)];
    const std::string_view lineText(text.data() + found.begin, found.end - found.begin);
    *value = CleanValue(lineText.substr(valueStart));
    return true;
}

// New lines follow the file's own line ends; a new file gets CR LF, as the
// platform the files come from writes them.
std::string_view LineEnd(std::string_view text) {
    const std::size_t newline = text.find('\n');
    if (newline == std::string_view::npos) return "\r\n";
    return (newline > 0 && text[newline - 1] == '\r') ? "\r\n" : "\n";
}

}  // namespace

std::string ReadIniString(const std::string& section, const std::string& key,
                          const std::string& fallback, const std::string& sjisPath,
                          NameMatch match) {
    std::string value;
    if (!LookupValue(section, key, sjisPath, match, &value)) return fallback;
    return value;
}

int ReadIniInt(const std::string& section, const std::string& key, int fallback,
               const std::string& sjisPath, NameMatch match) {
    std::string value;
    // An empty value ("SEVolume=") gives the fallback too, as the platform's
    // integer reading does; only text that is there is read as a number.
    if (!LookupValue(section, key, sjisPath, match, &value) || value.empty()) return fallback;
    return ParseInt(value);
}

bool WriteIniString(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& sjisPath, NameMatch match) {
    const std::string_view sectionName = Trim(section);
    const std::string_view keyName = Trim(key);
    if (keyName.empty() || HoldsLineBreak(sectionName) || HoldsLineBreak(keyName) ||
        HoldsLineBreak(value)) {
        errno = EINVAL;
        return false;
    }
    std::string entry(keyName);
    entry += '=';
    entry += value;
    // A key starting with '[' and a value ending with ']' would read back as
    // a section header.
    std::string_view ignored;
    if (ParseSectionHeader(entry, &ignored)) {
        errno = EINVAL;
        return false;
    }

    std::string text;
    if (!ReadWholeFile(sjisPath, &text, kMaxIniBytes)) {
        // Only a file that is not there may be created; one that cannot be
        // read (too big, not a file, no permission) is left alone.
        const int failure = errno;
        if (PathExists(sjisPath)) {
            errno = failure;
            return false;
        }
        text.clear();
    }
    const std::vector<Line> lines = SplitLines(text);
    const std::string_view lineEnd = LineEnd(text);
    const KeyPlace place = FindKey(text, lines, sectionName, keyName, match);

    // The line to change in place: the strong match; or, for a value that
    // itself holds '=', the weak one (it is most likely this key's own line).
    int line = place.strongLine;
    std::size_t valueStart = place.strongValue;
    if (line < 0 && value.find('=') != std::string::npos) {
        line = place.weakLine;
        valueStart = place.weakValue;
    }

    std::string result;
    result.reserve(text.size() + entry.size() + sectionName.size() + 8);
    if (line >= 0) {
        const Line& found = lines[static_cast<std::size_t>(line)];
        result.append(text, 0, found.begin + valueStart);
        result.append(value);
        result.append(text, found.end, std::string::npos);
    } else if (place.sectionFound) {
        const Line& after = lines[place.lastFilledLine];
        result.append(text, 0, after.next);
        if (after.next == after.end && after.end > after.begin) result.append(lineEnd);
        result.append(entry);
        result.append(lineEnd);
        result.append(text, after.next, std::string::npos);
    } else {
        result = text;
        if (!result.empty() && result.back() != '\n') result.append(lineEnd);
        result.append("[");
        result.append(sectionName);
        result.append("]");
        result.append(lineEnd);
        result.append(entry);
        result.append(lineEnd);
    }
    // The file already says so (a title setting the text speed it set last
    // time): rewriting it would cost two waits for the disk and change nothing.
    if (result == text) return true;
    return ReplaceFile(sjisPath, result);
}

}  // namespace sorivane::platform
