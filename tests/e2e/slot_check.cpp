// Judges slot files the way a load reads them, for the crash test and the
// play-through: each named file must be a whole save, as the writer leaves it. Prints one line
// per file ("FILE: complete, n=VALUE" or "FILE: damaged") and exits 1 when
// any is damaged.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "flow/save_file.h"
#include "flow/save_record.h"

namespace {

// A BMP whose own length field matches the bytes the slot holds for it.
bool WholeBitmap(std::string_view bmp) {
    if (bmp.size() < 6 || bmp.substr(0, 2) != "BM") return false;
    std::uint32_t length = 0;
    for (int i = 5; i >= 2; --i) length = (length << 8) | static_cast<unsigned char>(bmp[static_cast<std::size_t>(i)]);
    return length == bmp.size();
}

}  // namespace

int main(int argc, char** argv) {
    int damaged = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string_view thumbnail;
        std::string_view text;
        sorivane::flow::SaveRecord record;
        // The reader takes a file cut after any whole block; the writer's
        // last line, the message layer, shows the file is whole.
        const bool whole = in.is_open() && sorivane::flow::SplitSlotFile(bytes, &thumbnail, &text) &&
                           WholeBitmap(thumbnail) &&
                           sorivane::flow::ReadSaveText(text, record) == sorivane::flow::SaveTextStatus::kComplete &&
                           record.messageLayerKey.has_value();
        if (!whole) {
            std::printf("%s: damaged\n", argv[i]);
            ++damaged;
            continue;
        }
        const auto n = record.variables.find("n");
        std::printf("%s: complete, n=%s\n", argv[i], n == record.variables.end() ? "" : n->second.c_str());
    }
    return damaged == 0 ? 0 : 1;
}
