// The one object that holds the loaded game: the handle tables, chapters
// and backlog of engine::Game, plus the shared message that every message
// event of the project draws through. The state home owns it; the player's
// start-up creates and loads it, its teardown destroys it.
#pragma once

#include <memory>
#include <string>

#include "engine/game.h"

namespace sorivane::events {
class Message;
}

namespace sorivane::project {
class ScriptsReadAhead;
}

namespace sorivane::app {

class System final : public engine::Game {
public:
    // A second creation is refused with a one-frame debug text; the first
    // object stays.
    static System* Create();
    static System* Instance();
    static void Destroy();

    // Loads packs and project and selects the title sequence. False when the
    // project cannot be loaded (the reason is in LoadError(), UTF-8 for a
    // person). The scripts come from scripts when given (read while the
    // window was made), else they are read here.
    bool Init(project::ScriptsReadAhead* scripts = nullptr);
    // After Init: begins at the event at index of that sequence instead of
    // the title, as a jump there would. False when there is no such event.
    bool StartAt(const std::string& chapter, const std::string& sequence, int index);
    // Re-creates the pictures after the display device was lost.
    void Restore();

    const std::string& LoadError() const { return loadError_; }
    void SetLoadError(const std::string& text) { loadError_ = text; }

    std::unique_ptr<events::Message> message;

    ~System() override;

private:
    System();

    std::string loadError_;
};

}  // namespace sorivane::app
