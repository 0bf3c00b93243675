// The save event: writes the running game with a 95x70 thumbnail of its
// layers into the slot its Target names. The slot file is replaced whole or
// not at all, so a failed save (full disk, crash, kill) keeps the previous
// save, and the game goes on either way.
#pragma once

#include <vector>

#include "engine/event.h"

namespace sorivane::flow {

class Save final : public engine::Event {
public:
    // game: the game it saves.
    explicit Save(engine::Game* game) : Event(game) {}

    // Saves and returns kNext in every case; without Target, or with a
    // Target that is not a plain file name (or without a game), nothing is
    // written.
    engine::ActionCode Run(engine::Project& project, engine::SequenceSet& set, engine::Sequence& sequence) override;
    int Kind() const override { return engine::kind::kSaveOrLoad; }
};

// The thumbnail BMP of the layers below the system keys, shrunk to 95x70.
// False when it cannot be made. The draw target is the back buffer after.
bool CaptureThumbnailBmp(const engine::LayerTable& layers, std::vector<unsigned char>* bmp);

// Writes game into the slot file; false when nothing was written (the old
// file, if any, is then as it was). A file that cannot be written is
// reported (standard error and the player's notice).
bool SaveGame(engine::Game& game, const std::string& slot);

}  // namespace sorivane::flow
