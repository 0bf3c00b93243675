#include "events/volume.h"

#include <algorithm>
#include <cstdint>

#include "engine/settings.h"
#include "platform/numbers.h"

namespace sorivane::events {

namespace {
constexpr int kLowest = 0;
constexpr int kHighest = 100;
}  // namespace

int SteppedVolume(int volume, const std::string& change) {
    // Wide arithmetic: a value read from the file is used as read, however large.
    std::int64_t value = volume;
    if (change == "UP") {
        value += 1;
    } else if (change == "UP10") {
        value += 10;
    } else if (change == "DOWN") {
        value -= 1;
    } else if (change == "DOWN10") {
        value -= 10;
    } else {
        value = platform::ParseInt(change);
    }
    return static_cast<int>(std::clamp<std::int64_t>(value, kLowest, kHighest));
}

void Volume::Begin(bool restoring) {
    Event::Begin(restoring);
    SetResident(true);
}

engine::ActionCode Volume::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    engine::Settings& settings = engine::CurrentSettings();
    // A file that cannot be written leaves the new value in use for this run.
    if (HasParam("SE")) {
        settings.SEVolume = SteppedVolume(settings.SEVolume, GetParam("SE"));
        engine::WriteSetting("SEVolume", settings.SEVolume);
    }
    if (HasParam("BGM")) {
        settings.BGMVolume = SteppedVolume(settings.BGMVolume, GetParam("BGM"));
        engine::WriteSetting("BGMVolume", settings.BGMVolume);
    }
    return engine::kNext;
}

}  // namespace sorivane::events
