#include "project/script_text.h"

#include <algorithm>

#include "project/event_factory.h"
#include "project/text_lines.h"

namespace sorivane::project {

namespace {

constexpr std::size_t kProjectLabelBytes = 12;
constexpr std::size_t kSecondNameLabelBytes = 7;
constexpr std::size_t kFirstListedLine = 3;  // 0-based: lines 1-3 of the header are fixed
constexpr std::string_view kScenarioLine = "Scenario:";

int LineNumber(std::size_t index) { return static_cast<int>(index + 1); }

void AddChildren(std::vector<OutlineEntry>& entries) {
    // Children: the following entries one level deeper, up to the next entry
    // at this entry's depth or shallower.
    for (std::size_t k = 0; k < entries.size(); ++k) {
        for (std::size_t j = k + 1; j < entries.size() && entries[j].depth > entries[k].depth; ++j) {
            if (entries[j].depth == entries[k].depth + 1) entries[k].children.push_back(entries[j].name);
        }
    }
}

// Reads the header up to "Scenario:"; returns the index of the first body line.
std::size_t ReadHeader(const std::vector<std::string_view>& lines, SequenceText* sequence) {
    std::size_t at = 0;
    for (; at < lines.size() && !sequence->hasScenario; ++at) {
        if (lines[at].empty()) {
            // The last piece of a file without "Scenario:" is empty too.
            if (at + 1 == lines.size()) break;
            sequence->problems.push_back(
                {LineNumber(at), "header line " + std::to_string(at + 1) + " is empty"});
            continue;
        }
        const std::string_view line = WithoutCr(lines[at]);
        if (at == 1 && line.size() > kSecondNameLabelBytes) {
            sequence->secondName = std::string(line.substr(kSecondNameLabelBytes));
        } else if (at >= kFirstListedLine) {
            if (line == kScenarioLine) {
                sequence->hasScenario = true;
            } else {
                sequence->listed.push_back({std::string(line), LineNumber(at)});
            }
        }
    }
    if (!sequence->hasScenario) {
        sequence->problems.push_back(
            {static_cast<int>(lines.size()), "no \"Scenario:\" line ends the header"});
    }
    return at;
}

}  // namespace

const LineProblem* FirstStop(const LineProblems& problems) {
    const auto stop = std::find_if(problems.begin(), problems.end(),
                                   [](const LineProblem& problem) { return problem.stopsThePlayer; });
    return stop == problems.end() ? nullptr : &*stop;
}

Outline ReadOutline(std::string_view bytes) {
    Outline outline;
    const std::vector<std::string_view> lines = SplitLines(bytes);
    if (lines.size() < 2) {
        outline.problems.push_back({1, "the file ends before its second line"});
        return outline;
    }
    const std::string_view first = WithoutCr(lines[0]);
    if (first.size() < kProjectLabelBytes) {
        outline.problems.push_back({1, "the first line is shorter than its 12-byte label"});
        return outline;
    }
    // The second line is not used; it may be empty.
    outline.projectName = std::string(first.substr(kProjectLabelBytes));

    std::vector<OutlineEntry>& entries = outline.entries;
    for (std::size_t i = 2; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const std::string_view line = WithoutCr(lines[i]);
        OutlineEntry entry;
        entry.line = LineNumber(i);
        while (static_cast<std::size_t>(entry.depth) < line.size() && line[entry.depth] == '-') {
            ++entry.depth;
        }
        entry.name = std::string(line.substr(entry.depth));
        for (std::size_t j = entries.size(); j-- > 0;) {
            if (entries[j].depth < entry.depth) {
                entry.parent = entries[j].name;
                break;
            }
        }
        entries.push_back(std::move(entry));
    }
    AddChildren(entries);
    return outline;
}

SequenceText ReadSequenceText(std::string_view bytes) {
    SequenceText sequence;
    const std::vector<std::string_view> lines = SplitLines(bytes);
    std::size_t at = ReadHeader(lines, &sequence);
    sequence.bodyStart = at;
    if (!sequence.hasScenario) return sequence;

    int strayLine = 0;
    int strays = 0;
    for (; at < lines.size(); ++at) {
        if (lines[at].empty()) continue;
        const std::string_view line = WithoutCr(lines[at]);
        const engine::EventKindCode code = KindOfRecord(line);
        if (code != engine::kCodeNone) {
            RecordText record;
            record.code = code;
            record.line = LineNumber(at);
            record.text.append(line).push_back('\n');
            sequence.records.push_back(std::move(record));
            continue;
        }
        if (sequence.records.empty()) {
            if (strays++ == 0) strayLine = LineNumber(at);
            continue;  // lines before the first tag are no record
        }
        RecordText& record = sequence.records.back();
        record.text.append(line).push_back('\n');
        record.sourceLines.push_back(LineNumber(at));
    }
    if (strays > 0) {
        sequence.problems.push_back({strayLine,
                                     "text before the first record tag is ignored by the player (" +
                                         std::to_string(strays) + (strays == 1 ? " line)" : " lines)"),
                                     false});
    }
    return sequence;
}

std::string_view RecordSource(const RecordText& record) {
    const std::string_view text(record.text);
    return text.substr(text.find('\n') + 1);
}

}  // namespace sorivane::project
