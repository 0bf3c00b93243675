// What a sequence's first use costs now that its events are made then: the
// records of a sequence file (messages, pictures and sounds in the story
// bench's mix) scanned at start-up, then made into events in one go, as a
// jump into a sequence never run before makes them. A frame has 16.7 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "project/script_text.h"
#include "project/sequence_records.h"

namespace {

using namespace sorivane;

// A sequence file of about `records` records: two messages to a picture,
// a sound every tenth message.
std::string SequenceFile(int records) {
    std::string text = "Sorivane sequence\r\nLabel: s\r\nNext:\r\nScenario:\r\n";
    for (int m = 0; m * 3 / 2 < records; ++m) {
        if (m % 2 == 1) text += "<<IMG>>\r\nImgNum:0\r\nImgName:bg001.png\r\nX:0\r\nY:0\r\nSHOW:SHOW\r\n";
        if (m % 10 == 0) text += "<<BGMSE>>\r\nSE:chime.wav\r\n";
        text += "<<MES>>\r\n\x83\x7E\x83\x69\x81\x46\r\n" + std::string(90, 'a') + "\r\n" + std::string(90, 'b') + "\r\n";
    }
    return text;
}

void BM_ScanSequence(benchmark::State& state) {
    const std::string bytes = SequenceFile(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(project::ScanSequence(bytes));
    state.SetBytesProcessed(static_cast<long long>(state.iterations()) * static_cast<long long>(bytes.size()));
}

void BM_MakeSequenceEvents(benchmark::State& state) {
    const auto bytes = std::make_shared<const std::string>(SequenceFile(static_cast<int>(state.range(0))));
    const project::SequenceScan scan = project::ScanSequence(*bytes);
    for (auto _ : state) {
        project::SequenceRecords records(bytes, scan.records, "c", "s", nullptr, nullptr);
        std::vector<std::unique_ptr<engine::IEvent>> events;
        records.AppendEvents(&events);
        benchmark::DoNotOptimize(events.data());
    }
    state.counters["records"] = static_cast<double>(scan.records.size());
}

BENCHMARK(BM_ScanSequence)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MakeSequenceEvents)->Arg(400)->Arg(4000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
