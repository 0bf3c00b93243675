#include "events/display.h"

#include "engine/settings.h"
#include "media/screen.h"

namespace sorivane::events {

int Display::Begin(int restoring) {
    Event::Begin(restoring);
    SetResident(true);
    return 0;
}

int Display::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) {
    engine::Settings& settings = engine::CurrentSettings();
    if (ParamIs("WindowMode", "TRUE")) {
        media::SetWindowMode(1);
        settings.windowed = true;
        engine::WriteSetting("WindowMode", 1);
    } else if (ParamIs("WindowMode", "FALSE")) {
        media::SetWindowMode(0);
        settings.windowed = false;
        engine::WriteSetting("WindowMode", 0);
        media::SetCursorVisible(1);
    }
    return engine::kNext;
}

}  // namespace sorivane::events
