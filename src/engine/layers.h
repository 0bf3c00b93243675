// The layer table operations the runner and the events share.
#pragma once

#include <vector>

#include "engine/layer.h"

namespace sorivane::engine {

// Inserts a new key as it is; on an existing key a record with a picture or
// a screen replaces the stored one (a negative alpha keeps the stored alpha),
// and a record with image -1 and no screen clears the stored handles.
void PutLayer(LayerTable& table, const Layer& record);
// Empties the handles of one layer; position and alpha stay.
void ClearLayer(LayerTable& table, int key);
void ClearLayers(LayerTable& table);
// Copies the stored layer of record.key over record, when there is one.
void ReadLayer(const LayerTable& table, Layer& record);
// A non-empty list gets its first record re-read; an empty one receives
// every visible layer in key order.
void FillLayers(const LayerTable& table, std::vector<Layer>& list);
void CollectLayers(const LayerTable& table, std::vector<Layer>& list);
// Draws the visible layers to the current render target, lowest key first.
void DrawLayers(const LayerTable& table);
// Composes the layers below the system keys into a new 800x600 render target
// (returned, owned by the caller) and a 95x70 copy of it into target.
int CaptureThumbnail(const LayerTable& table, int target);

constexpr int kThumbnailWidth = 95;
constexpr int kThumbnailHeight = 70;

}  // namespace sorivane::engine
