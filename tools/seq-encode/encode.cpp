#include "seq-encode/encode.h"

#include "support/sjis_strict.h"

namespace sorivane::tools {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kScenarioLine = "Scenario:";
constexpr std::size_t kProjectLabelBytes = 12;
constexpr std::size_t kSequenceLabelBytes = 7;

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        if (lf == std::string_view::npos) break;
        text.remove_prefix(lf + 1);
    }
    return lines;
}

std::string LineWarning(std::size_t number, const std::string& text) {
    return "line " + std::to_string(number) + ": " + text;
}

// A name the player turns back into a folder or file name must come back as
// the same UTF-8, or the player looks for a file that is not there.
void CheckName(std::size_t number, std::string_view utf8, std::string_view sjis, const char* what,
               std::vector<std::string>* warnings) {
    if (!SurvivesRoundTrip(utf8, sjis)) {
        warnings->push_back(LineWarning(
            number, std::string("the ") + what + " \"" + std::string(utf8) +
                        "\" holds a character that shares its Shift-JIS code with a look-alike; "
                        "the player will look for a differently spelled file"));
    }
}

void CheckProjectLayout(const std::vector<std::string_view>& utf8,
                        const std::vector<std::string>& sjis, std::vector<std::string>* warnings) {
    if (sjis.empty() || sjis[0].size() < kProjectLabelBytes) {
        warnings->push_back(LineWarning(1, "the project name must follow a 12-byte label"));
    }
    for (std::size_t i = 2; i < sjis.size(); ++i) {
        if (sjis[i].empty()) continue;
        const std::size_t depth = utf8[i].find_first_not_of('-');
        if (depth == std::string_view::npos) continue;
        CheckName(i + 1, utf8[i].substr(depth), std::string_view(sjis[i]).substr(depth),
                  "chapter name", warnings);
    }
}

void CheckSequenceLayout(const std::vector<std::string_view>& utf8,
                         const std::vector<std::string>& sjis, std::vector<std::string>* warnings) {
    if (sjis.size() < 2 || sjis[1].size() < kSequenceLabelBytes) {
        warnings->push_back(LineWarning(2, "the second name must follow a 7-byte label"));
    }
    for (std::size_t i = 3; i < sjis.size(); ++i) {
        if (utf8[i] == kScenarioLine) return;
        if (utf8[i].empty()) {
            warnings->push_back(LineWarning(
                i + 1, "a blank line in the list of sequences names no file; the player cannot "
                       "load this chapter"));
        }
        CheckName(i + 1, utf8[i], sjis[i], "sequence name", warnings);
    }
    warnings->push_back("no \"Scenario:\" line ends the header; the player cannot read this file");
}

// Index of the first line after which blank lines are layout only: the
// outline of project.psf and the records of a sequence file. There a line
// with no bytes before its LF is skipped by the player, while a CR LF line
// would be an outline entry with an empty name or an empty line added to a
// record (a message would gain a blank last line). Header lines always need
// their CR LF.
std::size_t FirstLayoutOnlyLine(const std::vector<std::string_view>& lines, ScriptKind kind) {
    if (kind == ScriptKind::kProject) return 2;
    if (kind == ScriptKind::kSequence) {
        for (std::size_t i = 3; i < lines.size(); ++i) {
            if (lines[i] == kScenarioLine) return i + 1;
        }
    }
    return lines.size();
}

}  // namespace

bool IsComment(std::string_view line) { return line.starts_with("//"); }

ScriptKind KindOfScript(std::string_view fileName) {
    if (fileName.ends_with(".psf")) return ScriptKind::kProject;
    if (fileName.ends_with(".seq")) return ScriptKind::kSequence;
    return ScriptKind::kOther;
}

EncodedScript EncodeScript(std::string_view utf8, ScriptKind kind) {
    EncodedScript result;
    // Editors on other systems may start the file with a byte-order mark,
    // which has no Shift-JIS form and is no part of the first line.
    if (utf8.starts_with(kUtf8Bom)) utf8.remove_prefix(kUtf8Bom.size());

    const std::vector<std::string_view> lines = SplitLines(utf8);
    const std::size_t layoutOnly = FirstLayoutOnlyLine(lines, kind);
    auto isComment = [&](std::size_t i) {
        return kind == ScriptKind::kSequence && i >= layoutOnly && IsComment(lines[i]);
    };
    std::vector<std::string> converted;
    converted.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A comment is never written, so any character may stand in it.
        if (isComment(i)) {
            converted.emplace_back();
            continue;
        }
        SjisConversion line = Utf8ToSjisStrict(lines[i]);
        if (!line.ok) {
            result.badLine = i + 1;
            result.problem = line.problem;
            return result;
        }
        converted.push_back(std::move(line.sjis));
    }

    if (kind == ScriptKind::kProject) CheckProjectLayout(lines, converted, &result.warnings);
    if (kind == ScriptKind::kSequence) CheckSequenceLayout(lines, converted, &result.warnings);

    for (std::size_t i = 0; i < converted.size(); ++i) {
        // A comment among the records is the author's alone: it stays a
        // line, so later lines keep their numbers, but one the player skips.
        result.sjis += converted[i];
        result.sjis += i >= layoutOnly && converted[i].empty() ? "\n" : "\r\n";
    }
    result.ok = true;
    return result;
}

}  // namespace sorivane::tools
