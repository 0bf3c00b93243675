// sorivane-seq-encode: writes a readable UTF-8 sequence file or project.psf
// as the Shift-JIS, CR LF file the player reads. Used by the build to
// assemble a game folder from the sources in the repository.
#include <iostream>
#include <string>

#include "seq-encode/encode.h"
#include "support/file_io.h"

namespace {

constexpr const char* kUsage = "usage: sorivane-seq-encode IN.seq|IN.psf OUT\n";

}  // namespace

// Reads IN, converts it in memory and writes OUT last, so each earlier return leaves OUT as it
// was. Status 2 means wrong arguments, 1 a failed read, conversion or write.
int main(int argc, char** argv) {
    using namespace sorivane::tools;
    // Help counts only as the sole argument; "-h x" has argc 3 and is taken as input and output
    // names.
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << kUsage
                  << "Converts UTF-8 text (LF or CR LF line ends) to Shift-JIS with CR LF after\n"
                     "every line. Blank lines in the outline of a .psf, and blank lines and lines\n"
                     "starting with // (comments) among the records of a .seq, get a bare LF,\n"
                     "which the player skips.\n"
                     "A line that cannot be written in Shift-JIS stops it with exit status 1;\n"
                     "OUT is then left untouched.\n";
        return 0;
    }
    if (argc != 3) {
        std::cerr << "sorivane-seq-encode: expected an input and an output file\n" << kUsage;
        return 2;
    }
    const std::string in = argv[1];
    const std::string out = argv[2];

    std::string text;
    std::string error;
    if (!ReadFileBytes(in, &text, &error)) {
        std::cerr << "sorivane-seq-encode: " << in << ": " << error << "\n";
        return 1;
    }
    // The kind comes from the input's name, not OUT's: "a.seq" gets the sequence checks, while
    // "a.txt" is converted with no layout checks.
    const EncodedScript encoded = EncodeScript(text, KindOfScript(in));
    if (!encoded.ok) {
        std::cerr << in << ":" << encoded.badLine << ": error: " << encoded.problem << "\n";
        return 1;
    }
    // Warnings concern layout, not conversion: they are printed, but the file is still written and
    // the status is 0 if that succeeds.
    for (const std::string& warning : encoded.warnings) {
        std::cerr << in << ": warning: " << warning << "\n";
    }
    if (!WriteFileReplacing(out, encoded.sjis, &error)) {
        std::cerr << "sorivane-seq-encode: " << out << ": " << error << "\n";
        return 1;
    }
    return 0;
}
