#include "events/select.h"

#include <string>

#include "engine/engine_state.h"
#include "engine/game.h"
#include "engine/texts.h"

namespace sorivane::events {

namespace {
const std::string kMarker = sorivane::engine::texts::kBlockOpen;
}  // namespace

void Select::Begin(bool restoring) {
    Event::Begin(restoring);
    if (ParamIs(kMarker, "SELECTSTART")) {
        // A choice inside a passed-over block records nothing.
        if (!engine::State().FlowActive) return;
        engine::Game* game = LoadedGame();
        if (game == nullptr) return;
        const auto& params = Params();
        // The first line is the marker; every further line names a choice.
        for (std::size_t i = 1; i < params.size(); ++i) {
            const std::string entry = params[i].name + "\n";
            if (!game->BacklogContains(entry)) game->AddBacklog(entry);
        }
        return;
    }
    if (ParamIs(kMarker, "SELECTSTARTIMG")) {
        if (ParamIs("Mode", "SYSBUTTON")) SetResident(true);
        return;
    }
    SetResident(true);
}

engine::ActionCode Select::Run(engine::Project&, engine::SequenceSet&, engine::Sequence&) { return engine::kNext; }
                               
}  // namespace sorivane::events
