/*
 * Collects the picture handles named by the current event and those shortly after it, then passes
 * them to the media layer. Names come from each event's source text and handles from the current
 * game's img table, which is only read, so unknown names are not filed here.
 */
#include "engine/look_ahead.h"

#include <algorithm>

#include "engine/event.h"
#include "engine/game.h"
#include "engine/sequence.h"
#include "media/image.h"

namespace sorivane::engine {

std::vector<int> PicturesAhead(const Sequence& sequence) {
    std::vector<int> handles;
    const Game* game = CurrentGame();
    if (game == nullptr || sequence.ScCounter < 0) return handles;
    const auto count = static_cast<int>(sequence.Events().size());
    // The range includes the current event: with the cursor at 3, it runs from 3 to 11 among 20
    // events, but stops at 9 among 10.
    const int last = std::min(count - 1, sequence.ScCounter + kLookAheadEvents);
    for (int i = sequence.ScCounter; i <= last; ++i) {
        // Parameters are parsed when an event begins; the ones ahead have not.
        const auto* event = dynamic_cast<const Event*>(sequence.Events()[static_cast<std::size_t>(i)].get());
        // Null for an event that does not derive from Event and so has no PictureNames.
        if (event == nullptr) continue;
        for (const std::string& name : event->PictureNames()) {
            const auto filed = game->img.find(name);
            // Names the table lacks were filed with 0 (no picture).
            if (filed == game->img.end() || filed->second <= 0) continue;
            if (std::find(handles.begin(), handles.end(), filed->second) == handles.end()) {
                handles.push_back(filed->second);
            }
        }
    }
    return handles;
}

void LookAhead(const Sequence& sequence) { media::LookAheadImages(PicturesAhead(sequence)); }

}  // namespace sorivane::engine
