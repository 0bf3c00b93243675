/*
 * Stores, clears, lists and draws layers held in a map whose ascending keys give the drawing
 * order, lowest at the back. Clearing sets only image and screen to -1; the entry stays in the
 * table with its position and alpha, and Visible() then keeps it out of DrawLayers and
 * CollectLayers.
 */
#include "engine/layers.h"

#include "media/image.h"
#include "media/screen.h"

namespace sorivane::engine {

void PutLayer(LayerTable& table, const Layer& record) {
    auto found = table.find(record.key);
    if (found == table.end()) {
        table.emplace(record.key, record);
        return;
    }
    Layer& stored = found->second;
    if (record.image >= 0 || record.screen >= 0) {
        // Saved before the whole record is overwritten. With a stored alpha of 128, a record with
        // image 7 and alpha -1 replaces everything else but leaves 128.
        const int keptAlpha = stored.alpha;
        stored = record;
        if (record.alpha < 0) stored.alpha = keptAlpha;
        return;
    }
    // Only image -1 means "clear"; other negative images (-2) leave it alone.
    if (record.image == -1) ClearLayer(table, record.key);
}

void ClearLayer(LayerTable& table, int key) {
    auto found = table.find(key);
    if (found == table.end()) return;
    found->second.image = -1;
    found->second.screen = -1;
}

void ClearLayers(LayerTable& table) {
    for (auto& [key, layer] : table) {
        layer.image = -1;
        layer.screen = -1;
    }
}

void ReadLayer(const LayerTable& table, Layer& record) {
    auto found = table.find(record.key);
    if (found != table.end()) record = found->second;
}

void FillLayers(const LayerTable& table, std::vector<Layer>& list) {
    // The caller's first record serves as the query: its key selects the layer, and it stays
    // unchanged when the table lacks that key.
    if (!list.empty()) {
        ReadLayer(table, list.front());
        return;
    }
    CollectLayers(table, list);
}

void CollectLayers(const LayerTable& table, std::vector<Layer>& list) {
    for (const auto& [key, layer] : table) {
        if (layer.Visible()) list.push_back(layer);
    }
}

void DrawLayers(const LayerTable& table) {
    for (const auto& [key, layer] : table) {
        if (!layer.Visible()) continue;
        media::SetBlendMode(media::BlendMode::Alpha, layer.alpha);
        media::DrawImage(layer.x, layer.y, layer.screen, 1);
        // The blend mode outlives the draw call, so it is put back to full alpha for whatever is
        // drawn next.
        media::SetBlendMode(media::BlendMode::Alpha, 255);
    }
}

int CaptureThumbnail(const LayerTable& table, int target) {
    const int scene = media::MakeRenderTarget(media::kScreenWidth, media::kScreenHeight, 1);
    media::SetRenderTarget(scene);
    media::ClearScreen();
    for (const auto& [key, layer] : table) {
        // Keys ascend, so the first system key ends the loop; every later one is a system key too.
        if (key >= kSystemLayerKey) break;
        media::SetBlendMode(media::BlendMode::Alpha, layer.alpha);
        media::DrawImage(layer.x, layer.y, layer.screen, 1);
        media::SetBlendMode(media::BlendMode::Alpha, 255);
    }
    media::SetRenderTarget(target);
    media::ClearScreen();
    // Copied, not blended: the scene already holds the layers blended over
    // nothing, and blending it again would weaken every translucent layer.
    media::DrawImageStretched(0, 0, kThumbnailWidth, kThumbnailHeight, scene, 0);
    // Drawing goes back to the back buffer, whichever target was set before the call.
    media::SetRenderTarget(media::kBackBuffer);
    return scene;
}

}  // namespace sorivane::engine
