// The text of the outline file and of a sequence file, taken apart line by
// line. The player's loader and the author's checker both read through
// here, so they can never disagree on what a file means. Reading never
// stops early: every problem is kept with its line, and the loader gives up
// on the first one that stops the player while the checker lists them all.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event_kind.h"

namespace sorivane::project {

struct LineProblem {
    int line = 0;  // 1-based
    std::string message;
    bool stopsThePlayer = true;  // false: the player reads on, without the line
};

using LineProblems = std::vector<LineProblem>;

// The first problem that keeps the player from starting, or null.
const LineProblem* FirstStop(const LineProblems& problems);

// One chapter line of the outline.
struct OutlineEntry {
    std::string name;
    std::string parent = "root";
    int depth = 0;  // number of leading '-'
    int line = 0;
    std::vector<std::string> children;  // the entries one level deeper, in file order
};

struct Outline {
    std::string projectName;
    std::vector<OutlineEntry> entries;  // in file order, parents before children
    LineProblems problems;
};

// The bytes of chapter\project.psf.
Outline ReadOutline(std::string_view bytes);

// A sequence named on a header line, to be read after the file naming it.
struct ListedSequence {
    std::string name;
    int line = 0;
};

// Where one event record stands in its file's bytes: from the first byte of
// its tag line to the end of its last line. The loader keeps only these and
// the bytes until the record's event is made (RecordTextAt).
struct RecordSpan {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
};

// The largest sequence file whose records a span can point into.
inline constexpr std::size_t kLargestSequenceFile = UINT32_MAX;

// A sequence file taken apart without copying its records.
struct SequenceScan {
    std::string secondName;
    std::vector<ListedSequence> listed;
    bool hasScenario = false;  // the header ended; without it there is no body
    std::size_t bodyStart = 0;  // index of the first line after "Scenario:"
    std::vector<RecordSpan> records;
    LineProblems problems;
};

// The bytes of a sequence file, as the player's loader reads them.
SequenceScan ScanSequence(std::string_view bytes);

// The record's text as RecordText::text has it: its non-empty lines without
// their CR, each ending in LF. bytes are the ones the span was read from.
std::string RecordTextAt(std::string_view bytes, RecordSpan span);

// One event record: its tag line and the lines after it.
struct RecordText {
    engine::EventKindCode code = engine::kCodeNone;
    int line = 0;                  // the tag line
    std::string text;              // the tag line and its lines, each ending in LF, no CR
    std::vector<int> sourceLines;  // the file line of each line after the tag
};

struct SequenceText {
    std::string secondName;
    std::vector<ListedSequence> listed;
    bool hasScenario = false;  // the header ended; without it there is no body
    std::size_t bodyStart = 0;  // index of the first line after "Scenario:"
    std::vector<RecordText> records;
    LineProblems problems;
};

// The bytes of a sequence file with every record's text and lines, for the
// author's checker; the same reading as ScanSequence.
SequenceText ReadSequenceText(std::string_view bytes);

// A record's text without its tag line: what its event receives as source.
std::string_view RecordSource(const RecordText& record);

}  // namespace sorivane::project
