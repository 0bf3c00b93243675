// A save slot's summary (date, last message, thumbnail) from any bytes, with
// the media layer running headless so the thumbnail is decoded for real.
#include <cstdint>
#include <cstdlib>

#include "flow/slot_summary.h"
#include "fuzz_folder.h"
#include "media/image.h"
#include "media/screen.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (sorivane::media::MediaInit() != 0) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sorivane;
    fuzz::Folder().Write("savedata/slot.dat", fuzz::Text(data, size));
    flow::SaveSlotSummary summary;
    flow::ReadSlotSummary("slot", summary);
    if (summary.thumbnail != -1) media::DeleteHandle(summary.thumbnail);
    return 0;
}
