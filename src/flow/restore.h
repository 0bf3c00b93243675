// Turning a SaveRecord read from a slot file back into the game.
// Called by the Cload event within its frame; from the next frame on the
// runner plays the restored sequence.
#pragma once

#include "engine/sequence.h"
#include "flow/save_record.h"

namespace sorivane::flow {

// True when every place the record names exists in game's project (its
// chapter and sequence with the saved position inside it; the sequence and
// index of each stack entry; each system button's, which must be a button)
// and every layer size is one a picture can have. A record that fails is
// not applied at all, so a damaged or foreign slot, or one from an older
// version of the game, never half-changes the game. Picture and music
// names are not checked: a game update that drops a picture leaves that
// layer blank and the music silent, and the player's older saves still
// load.
bool CanRestore(engine::Game& game, const SaveRecord& record);
// Why CanRestore is false (English, for standard error), or null.
const char* RestoreRefusal(engine::Game& game, const SaveRecord& record);

// Makes the record's chapter and sequence current and rebuilds their state
// (RestoreSequence), then begins the event under the restored cursor. False,
// with nothing changed, when CanRestore is false or when a restore is already
// running (a loading-screen event that loads again).
bool RestoreSaveRecord(engine::Game& game, SaveRecord record);

// The sequence-level part, on the sequence that becomes current: music,
// layers (with the message window's records), cursor, the loading screen's
// events, resident system buttons, local variables and the EventStack. The record's layers carry
// their image and screen handles and its bgmHandle is resolved.
void RestoreSequence(engine::Game& game, engine::Sequence& sequence, const SaveRecord& record);

// The largest width or height a restored layer may have.
constexpr int kMaxLayerSide = 8192;

}  // namespace sorivane::flow
