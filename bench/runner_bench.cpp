// The sequence runner's own cost per frame: 100 resident events beside the
// current one and 50 visible layers, headless and unpaced.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/event.h"
#include "engine/layers.h"
#include "engine/project.h"
#include "media/image.h"
#include "media/screen.h"

namespace {

using namespace sorivane;

// A resident event that looks at the mouse owner and asks for nothing.
class IdleResident final : public engine::Event {
public:
    void Begin(bool restoring) override {
        Event::Begin(restoring);
        SetResident(true);
    }
    engine::ActionCode Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) override {
        return engine::kStay;
    }
};

// The current event: stays current for ever.
class Holder final : public engine::Event {
public:
    engine::ActionCode Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) override {
        return engine::kStay;
    }
};

void BM_RunnerFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (media::MediaInit() != 0) {
        state.SkipWithError("media layer did not start");
        return;
    }
    media::SetFramePacing(false);
    {
        engine::Project project;
        project.AddChapter("c", "root", {});
        engine::Sequence& sequence = project.ChapterSequences("c").AddSequence("s", "", {});
        constexpr int kResidents = 100;
        for (int i = 0; i < kResidents; ++i) sequence.AddEvent(std::make_unique<IdleResident>());
        sequence.AddEvent(std::make_unique<Holder>());
        // One frame per resident moves them all into the resident list.
        for (int i = 0; i < kResidents; ++i) project.Frame();

        const int target = media::MakeRenderTarget(32, 32, 1);
        for (int key = 0; key < 50; ++key) {
            engine::PutLayer(sequence.layers, engine::Layer{key, key * 10, key * 5, 32, 32, 200, -1, target});
        }
        for (auto _ : state) project.Frame();
        state.counters["residents"] = static_cast<double>(sequence.resident.size());
        state.counters["layers"] = static_cast<double>(sequence.layers.size());
    }
    media::MediaEnd();
}
BENCHMARK(BM_RunnerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
