// Turns a sequence file or project.psf kept readable in the repository
// (UTF-8, any line ends) into the form the player reads: Shift-JIS with CR LF
// after every line. Header lines need the CR LF (the player drops their last
// byte); body lines keep it harmlessly (the player drops the CR). Blank lines
// in the outline of project.psf and among the records of a sequence file
// are written as a bare LF, which the player skips, so that blank lines in
// the source only space it out, and so are comments: lines among the
// records of a sequence file that start with "//".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sorivane::tools {

enum class ScriptKind {
    kProject,   // project.psf: label line, free line, chapter outline
    kSequence,  // <name>.seq: four header parts, "Scenario:", records
    kOther,     // converted without looking at the layout
};

// From the file name: ".psf" or ".seq" at its end.
ScriptKind KindOfScript(std::string_view fileName);

struct EncodedScript {
    bool ok = false;
    std::string sjis;                   // the whole converted file when ok
    std::size_t badLine = 0;            // 1-based line that could not be converted
    std::string problem;                // why, when not ok
    std::vector<std::string> warnings;  // "line N: ..." about the layout the player expects
};

// A comment line: "//" at its very start.
bool IsComment(std::string_view line);

EncodedScript EncodeScript(std::string_view utf8, ScriptKind kind);

}  // namespace sorivane::tools
