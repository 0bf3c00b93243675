// A save slot file from any bytes, through the reader a load uses. A slot
// the reader takes as complete must survive being written again: the
// player's own next save of that state reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "flow/save_file.h"
#include "flow/save_record.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sorivane;
    const std::string_view bytes = fuzz::Text(data, size);
    std::string_view thumbnail;
    std::string_view text;
    if (!flow::SplitSlotFile(bytes, &thumbnail, &text)) text = bytes;

    flow::SaveRecord record;
    if (flow::ReadSaveText(text, record) != flow::SaveTextStatus::kComplete) return 0;
    const std::string written = flow::WriteSaveText(record);
    flow::SaveRecord again;
    if (flow::ReadSaveText(written, again) != flow::SaveTextStatus::kComplete) abort();
    if (flow::WriteSaveText(again) != written) abort();
    return 0;
}
