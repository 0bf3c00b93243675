// sorivane-pack: builds, lists and unpacks the .mxf resource packs that the
// player reads from its resource folder.
#include <iostream>
#include <string>
#include <vector>

#include "pack/commands.h"

namespace {

constexpr const char* kUsage =
    "usage: sorivane-pack create OUT.mxf [FILE|FOLDER]...\n"
    "       sorivane-pack list PACK.mxf\n"
    "       sorivane-pack extract PACK.mxf FOLDER\n";

// Printed right after kUsage, hence the leading newline that sets the two apart.
constexpr const char* kHelp =
    "\n"
    "create   packs the files into OUT.mxf, each entry named by its file name\n"
    "         (converted to Shift-JIS, the player's encoding). A FOLDER adds its\n"
    "         files in name order, leaving out hidden files and subfolders.\n"
    "         Scripts ask for resources by these names, extension included; the\n"
    "         player skips entries of img/cg/bg packs not ending in .png .bmp .jpg\n"
    "         .gif and of bgm/se packs not ending in .mp3 .wav .ogg (lower case).\n"
    "         A file that cannot be packed leaves OUT.mxf untouched.\n"
    "list     prints each entry's size in bytes and name.\n"
    "extract  writes each entry into FOLDER (created if missing).\n"
    "\n"
    "exit status: 0 done, 1 a file was refused or could not be read or written,\n"
    "2 usage error or damaged pack (what comes before the damage is still used).\n";

// Returns the usage exit status so that main can print the complaint and leave in one statement.
int UsageError(const char* message) {
    std::cerr << "sorivane-pack: " << message << "\n" << kUsage;
    return sorivane::tools::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace sorivane::tools;
    // Drops the program name, so args[0] is the command and the size counts the command too:
    // "extract a.mxf out" gives 3.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return UsageError("no command given");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        std::cout << kUsage << kHelp;
        return kExitOk;
    }
    if (command == "create") {
        // OUT.mxf alone is enough: with size 2 the range from begin() + 2 is empty and CreatePack
        // gets no inputs.
        if (args.size() < 2) return UsageError("create needs the pack to write");
        return CreatePack(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    }
    if (command == "list") {
        // An exact count, so a surplus argument is reported instead of being ignored.
        if (args.size() != 2) return UsageError("list needs exactly one pack");
        return ListPack(args[1]);
    }
    if (command == "extract") {
        if (args.size() != 3) return UsageError("extract needs a pack and a folder");
        return ExtractPack(args[1], args[2]);
    }
    // The joined string is a temporary that lives until the full expression ends, so the pointer
    // stays valid for the whole UsageError call.
    return UsageError(("unknown command \"" + command + "\"").c_str());
}
