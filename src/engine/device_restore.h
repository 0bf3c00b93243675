// Bringing the current scene back after the display device lost its
// surfaces: the layers a loaded game re-created are redrawn, and the picture
// events that own the current sequence's layers build theirs again.
#pragma once

namespace sorivane::engine {

class Sequence;

// Implemented by events that can rebuild their layer surfaces in place.
class LayerRebuilder {
public:
    virtual ~LayerRebuilder() = default;
    virtual void RebuildLayers(Sequence& sequence) = 0;
};

// Called after the picture handles were refilled from the packs.
void RestoreDevice(Sequence* current);

}  // namespace sorivane::engine
