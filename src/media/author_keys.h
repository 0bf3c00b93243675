// The two keys of the player's author mode (--dev): F5 reads the scripts
// again, F3 shows what the script is doing. Players never use the keyboard,
// so the keys count only while the author mode has switched them on.
#pragma once

namespace sorivane::media {

enum class AuthorKey { kReload, kOverlay };

// Called once by the player's start-up in author mode.
void EnableAuthorKeys(bool enabled);

// Whether the key was pressed since the last call that asked for it (the
// presses seen by ProcessMessages). Key repeat does not count.
bool TakeAuthorKey(AuthorKey key);

// A test's key press: a real key event that ProcessMessages handles.
void PushAuthorKey(AuthorKey key);

}  // namespace sorivane::media
