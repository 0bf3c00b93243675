// What a frame that sets global variables costs with a large system.dat
// (15 MB, as a long-played game with many flags can grow): the frame's
// changes are written together as it ends, so the cost is one rewrite
// whatever their number. Arg: how many globals the frame sets.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine_state.h"
#include "engine/pending_writes.h"
#include "platform/paths.h"
#include "vars/global_vars.h"

namespace {

using namespace sorivane;

void BM_FrameSettingGlobals(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "sorivane-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::filesystem::create_directories(folder + "/savedata");
    {
        // 15 MB of other entries in the file's own section ("VAR" scrambled).
        std::ofstream file(folder + "/savedata/system.dat", std::ios::binary);
        file << "[QFU]\r\n";
        for (int i = 0; file.tellp() < 15 * 1024 * 1024; ++i) file << "k" << i << "=77777777\r\n";
    }
    platform::SetExeDirForTesting(folder);
    engine::ResetState();
    const int perFrame = static_cast<int>(state.range(0));
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < perFrame; ++i) vars::SetGlobal("flag" + std::to_string(i), ++round);
        engine::WritePendingEntries();  // the frame ends
    }
    state.counters["globals_per_frame"] = perFrame;
    engine::ResetState();
    platform::SetExeDirForTesting("");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameSettingGlobals)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
