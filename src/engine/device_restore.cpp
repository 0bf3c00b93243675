#include "engine/device_restore.h"

#include "engine/engine_state.h"
#include "engine/event_kind.h"
#include "engine/ievent.h"
#include "engine/sequence.h"
#include "media/image.h"
#include "media/screen.h"

namespace sorivane::engine {

void RestoreDevice(Sequence* current) {
    for (const Layer& record : State().RestoreScreens) {
        if (record.image == -1) continue;
        media::SetRenderTarget(record.screen);
        media::ClearScreen();
        media::DrawImage(0, 0, record.image, 1);
        media::SetRenderTarget(media::kBackBuffer);
    }
    if (current == nullptr) return;
    // Copy the owners first: rebuilding may change the map.
    const auto owners = current->layerOwners;
    for (const auto& [key, owner] : owners) {
        if (owner == nullptr) continue;
        if (owner->Kind() == kind::kImageMove) {
            if (auto* rebuilder = dynamic_cast<LayerRebuilder*>(owner)) rebuilder->RebuildLayers(*current);
        } else if (owner->Kind() == kind::kImage) {
            // A picture the script has since deleted stays deleted.
            auto layer = current->layers.find(key);
            if (layer != current->layers.end() && !layer->second.Visible()) continue;
            owner->Begin(true);
            // Listed once, so a picture that is still resident is not run twice a frame.
            if (!current->IsResidentListed(owner)) current->resident.push_back(owner);
        }
    }
}

}  // namespace sorivane::engine
