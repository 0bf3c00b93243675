/*
 * Checks that a folder can supply the Windows player and collects the paths to copy. The program
 * is tested first, by its headers and not just its name, and the DLLs are listed only once it has
 * passed. Each failure puts a message in *why, which the command line shows to the user.
 */
#include "build/windows_player.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>

namespace sorivane::tools {

namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kMachineX64 = 0x8664;
constexpr std::uint16_t kExecutableImage = 0x0002;
constexpr std::uint16_t kDllImage = 0x2000;

// Builds the number from the last byte down, as the file stores the lowest first: 64 86 becomes
// 0x86, then 0x8664. The cast stops bytes above 0x7F from being sign-extended.
std::uint32_t Little(const char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

// Empty when the file is a 64-bit Windows program, else what it is not.
std::string ProgramProblem(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    char dos[64] = {};
    if (!in.read(dos, sizeof dos) || dos[0] != 'M' || dos[1] != 'Z') return "is no Windows program";
    // The DOS header's last field says where the PE header starts.
    in.seekg(Little(dos + 60, 4));
    // Four signature bytes and the 20-byte file header after them; the machine field is at 4 and
    // the characteristics at 22.
    char pe[24] = {};
    if (!in.read(pe, sizeof pe) || std::string(pe, 4) != std::string("PE\0\0", 4)) return "is no Windows program";
    if (Little(pe + 4, 2) != kMachineX64) return "is not built for 64-bit Windows (x86-64)";
    const std::uint32_t characteristics = Little(pe + 22, 2);
    // A DLL carries the executable flag too, so that flag alone would let one pass as the program.
    if (!(characteristics & kExecutableImage) || (characteristics & kDllImage)) return "is no Windows program";
    return {};
}

// Case is ignored, so "ZLIB1.DLL" counts, while a dot file such as "._a.dll" does not.
bool IsLibrary(const fs::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".dll" && !path.filename().string().starts_with(".");
}

}  // namespace

bool FindWindowsPlayer(const fs::path& folder, WindowsPlayer* player, std::string* why) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        *why = folder.string() + ": no such folder";
        return false;
    }
    player->program = folder / "sorivane.exe";
    if (!fs::is_regular_file(player->program, ec)) {
        *why = folder.string() + " holds no sorivane.exe (scripts/windows.sh makes the Windows player in "
                                 "build-windows/player/)";
        return false;
    }
    if (const std::string problem = ProgramProblem(player->program); !problem.empty()) {
        *why = player->program.string() + " " + problem;
        return false;
    }
    player->libraries.clear();
    for (const fs::directory_entry& item : fs::directory_iterator(folder, ec)) {
        if (IsLibrary(item.path()) && item.is_regular_file()) player->libraries.push_back(item.path());
    }
    // A folder that cannot be opened makes the loop run zero times, so without this test it would
    // look like a player with no DLLs.
    if (ec) {
        *why = folder.string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting gives the same list for the same folder.
    std::sort(player->libraries.begin(), player->libraries.end());
    return true;
}

}  // namespace sorivane::tools
