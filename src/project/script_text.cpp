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

// The pieces of a text between LF bytes, one at a time, as SplitLines
// gives them, so that reading a large file makes no list of its lines.
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : text_(text) {}

    // The next piece, without its LF; false once the piece after the last LF
    // has been given.
    bool Next(std::string_view* piece) {
        if (done_) return false;
        start_ = at_;
        const std::size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) {
            *piece = text_.substr(at_);
            at_ = text_.size();
            done_ = true;
        } else {
            *piece = text_.substr(at_, end - at_);
            at_ = end + 1;
        }
        ++count_;
        return true;
    }
    // Whether the piece Next gave last is the final one.
    bool AtLast() const { return done_; }
    // Where the piece Next gave last begins in the text.
    std::size_t Start() const { return start_; }
    // How many pieces Next has given.
    std::size_t Count() const { return count_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t start_ = 0;
    std::size_t count_ = 0;
    bool done_ = false;
};

// Every tag begins with "<<": other lines are passed over without a look
// through the tags, which a large script would otherwise pay for each line.
bool IsTagLine(std::string_view line) {
    return line.starts_with("<<") && KindOfRecord(line) != engine::kCodeNone;
}

// Reads the header up to "Scenario:"; returns the index of the first body line.
std::size_t ReadHeader(LineCursor& lines, SequenceScan* sequence) {
    std::size_t at = 0;
    std::string_view piece;
    while (!sequence->hasScenario && lines.Next(&piece)) {
        if (piece.empty()) {
            // The last piece of a file without "Scenario:" is empty too.
            if (lines.AtLast()) break;
            sequence->problems.push_back(
                {LineNumber(at), "header line " + std::to_string(at + 1) + " is empty"});
            ++at;
            continue;
        }
        const std::string_view line = WithoutCr(piece);
        if (at == 1 && line.size() > kSecondNameLabelBytes) {
            sequence->secondName = std::string(line.substr(kSecondNameLabelBytes));
        } else if (at >= kFirstListedLine) {
            if (line == kScenarioLine) {
                sequence->hasScenario = true;
            } else {
                sequence->listed.push_back({std::string(line), LineNumber(at)});
            }
        }
        ++at;
    }
    if (!sequence->hasScenario) {
        // Every piece has been read: its count is the file's number of lines.
        sequence->problems.push_back(
            {static_cast<int>(lines.Count()), "no \"Scenario:\" line ends the header"});
    }
    return at;
}

// Calls line(text, offset) for each line of the record that its text keeps:
// the non-empty pieces of the span, without their CR; offset is where the
// piece begins in bytes.
template <typename Visit>
void ForEachRecordLine(std::string_view bytes, RecordSpan span, Visit line) {
    LineCursor lines(bytes.substr(span.begin, span.end - span.begin));
    std::string_view piece;
    while (lines.Next(&piece)) {
        if (!piece.empty()) line(WithoutCr(piece), span.begin + lines.Start());
    }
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

SequenceScan ScanSequence(std::string_view bytes) {
    SequenceScan sequence;
    if (bytes.size() > kLargestSequenceFile) {
        sequence.problems.push_back({1, "the file is larger than 4 GiB"});
        return sequence;
    }
    LineCursor lines(bytes);
    std::size_t at = ReadHeader(lines, &sequence);
    sequence.bodyStart = at;
    if (!sequence.hasScenario) return sequence;

    int strayLine = 0;
    int strays = 0;
    std::string_view piece;
    for (; lines.Next(&piece); ++at) {
        if (piece.empty()) continue;
        const auto begin = static_cast<std::uint32_t>(lines.Start());
        const auto end = static_cast<std::uint32_t>(lines.Start() + piece.size());
        if (IsTagLine(WithoutCr(piece))) {
            sequence.records.push_back({begin, end});
            continue;
        }
        if (sequence.records.empty()) {
            if (strays++ == 0) strayLine = LineNumber(at);
            continue;  // lines before the first tag are no record
        }
        sequence.records.back().end = end;
    }
    if (strays > 0) {
        sequence.problems.push_back({strayLine,
                                     "text before the first record tag is ignored by the player (" +
                                         std::to_string(strays) + (strays == 1 ? " line)" : " lines)"),
                                     false});
    }
    return sequence;
}

std::string RecordTextAt(std::string_view bytes, RecordSpan span) {
    std::string text;
    text.reserve(span.end - span.begin + 1);
    ForEachRecordLine(bytes, span, [&](std::string_view line, std::size_t) { text.append(line).push_back('\n'); });
    return text;
}

SequenceText ReadSequenceText(std::string_view bytes) {
    SequenceScan scan = ScanSequence(bytes);
    SequenceText sequence;
    sequence.secondName = std::move(scan.secondName);
    sequence.listed = std::move(scan.listed);
    sequence.hasScenario = scan.hasScenario;
    sequence.bodyStart = scan.bodyStart;
    sequence.problems = std::move(scan.problems);
    // File lines counted from the start up to each record in turn.
    std::size_t counted = 0;
    int line = 1;
    for (const RecordSpan span : scan.records) {
        line += static_cast<int>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(counted),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(span.begin), '\n'));
        counted = span.begin;
        RecordText record;
        record.line = line;
        ForEachRecordLine(bytes, span, [&](std::string_view text, std::size_t offset) {
            if (offset == span.begin) {
                record.code = KindOfRecord(text);
            } else {
                line += static_cast<int>(std::count(bytes.begin() + static_cast<std::ptrdiff_t>(counted),
                                                    bytes.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
                counted = offset;
                record.sourceLines.push_back(line);
            }
            record.text.append(text).push_back('\n');
        });
        sequence.records.push_back(std::move(record));
    }
    return sequence;
}

std::string_view RecordSource(const RecordText& record) {
    const std::string_view text(record.text);
    return text.substr(text.find('\n') + 1);
}

}  // namespace sorivane::project
