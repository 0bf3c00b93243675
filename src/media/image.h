// Pictures and render targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/read_only_file.h"

namespace sorivane::media {

enum class BlendMode { None = 0, Alpha = 1 };

// Render targets are held to what a game of an 800x600 screen can use: no
// side beyond kLargestTargetSide (nor beyond what the renderer allows), and
// the pixels of all live targets together within kRenderTargetBudget bytes,
// so a size from a script cannot take the machine's memory. A target gets
// its pixels when something is first drawn into it; one that would go past
// the budget then gets none, and drawing into it does nothing.
constexpr int kLargestTargetSide = 4096;
constexpr long long kRenderTargetBudget = 256LL * 1024 * 1024;

// A render target with an alpha channel, cleared to transparent. -1 when
// the size is not positive or goes beyond the limits above.
int MakeRenderTarget(int width, int height, int withAlpha);
// Gives a render target another size under the same handle, cleared, so
// every record that holds the handle keeps drawing into it. -1 when the
// handle is no render target or the size goes beyond the limits above; a
// render target then keeps its old size, cleared.
int ResizeRenderTarget(int handle, int width, int height);
// Selects where later drawing goes (-2: the back buffer). 0 on success.
// A render target gets its pixels here, when it is first drawn into.
int SetRenderTarget(int handle);
int CurrentRenderTarget();
// Makes the render target show `picture` stretched over its whole size (-1:
// clear), as clearing it and drawing the picture in would, but without
// pixels of its own until something else is drawn into it: a layer that
// shows a picture as it is costs no render target. -1 when target is no
// render target.
int ShowPictureOnTarget(int target, int picture);
// Render targets that hold pixels of their own. For tests.
int LiveRenderTargets();

// Decodes PNG, BMP, JPEG or GIF bytes. With asynchronous loading on, the
// call returns a valid handle at once and decodes on a worker thread; the
// bytes must stay alive until PendingAsyncLoads() reaches 0. Drawing, sizing
// or reading a handle whose pixels have not arrived waits for that one
// picture. Bytes that cannot be decoded give -1 (synchronous) or, since the
// handle was already given out, an empty picture of size 0x0 that draws
// nothing (asynchronous).
int CreateImageFromMemory(const void* bytes, std::size_t size);
// Refills an existing picture in place (same handle). -1 on failure, and the
// picture keeps what it showed. Asynchronously the old pixels stay until the
// new ones arrive (and stay if the new bytes cannot be decoded).
int RecreateImageFromMemory(const void* bytes, std::size_t size, int handle);
// Files a picture from a pack entry (offset and size within the pack)
// without decoding it: the size is read from the entry's header now, the
// pixels are decoded when the picture is first drawn (or ahead, see
// LookAheadImages), dropped when the decoded pictures outgrow the budget
// and nothing uses them, and decoded again from the pack when drawn again.
// The picture keeps the pack open. -1 when the header cannot be read or
// asks for more than the picture limits. A body that turns out damaged
// when it is decoded draws nothing and is reported once on standard error,
// with `name` (Shift-JIS).
int CreateImageFromPack(std::shared_ptr<const platform::ReadOnlyFile> pack, std::size_t offset,
                        std::size_t size, const std::string& name);
// The pictures the next events will draw, in the order they come: decoded
// in the background, as many as the budget holds, and kept while they are
// the look-ahead. Replaces the previous look-ahead. Main thread.
void LookAheadImages(const std::vector<int>& handles);
// Bytes of decoded pack pictures kept when nothing draws them; pictures in
// use and the look-ahead are kept beyond it. While the screen rests (a
// frame that changes nothing), a quarter of it. Starts at the default or at
// SORIVANE_PICTURE_BUDGET_MB (megabytes) from the environment.
// The default holds eight full-screen pictures: a scene's layers and the
// look-ahead, while a game of a hundred backgrounds stays small.
constexpr long long kDefaultPictureBudget = 16LL * 1024 * 1024;
void SetPictureBudget(long long bytes);
// Bytes of decoded pack pictures now held, and pictures decoded since the
// process started. For tests and benchmarks.
long long DecodedPictureBytes();
long long PicturesDecoded();
// True for a picture that lost its pixels with the display device and has
// no pack to decode them again from: the engine must refill it.
bool ImageNeedsRefill(int handle);
// Loads a picture file by Shift-JIS path.
int LoadImage(const char* sjisPath);

void SetAsyncLoad(int on);
// Number of background decodes not yet finished; finishes the ready ones.
int PendingAsyncLoads();
// The picture decodes among them: what a frame may have to wait for.
// Sounds are not counted, since playing one waits for its own decode.
int PendingPictureLoads();

void DrawImage(int x, int y, int handle, int transparent);
void DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent);
// 0 on success; a handle that is not a picture leaves w and h untouched and gives -1.
int GetImageSize(int handle, int* width, int* height);
// Later drawing uses this blend mode with opacity 0..255.
void SetBlendMode(BlendMode mode, int opacity);

// Writes the rectangle [x1, x2) x [y1, y2) of the current render target as a
// 24-bit BMP file. 0 on success.
int SaveScreenRegion(int x1, int y1, int x2, int y2, const char* sjisPath);
// The same BMP file as bytes in memory, for writers that put it inside a
// file of their own. 0 on success; bmp is untouched on failure.
int SaveScreenRegionToMemory(int x1, int y1, int x2, int y2, std::vector<unsigned char>* bmp);

// Reads back pixels of a render target (or -2) as 0xAARRGGBB, row by row.
// Used by tests and screenshots.
std::vector<std::uint32_t> ReadPixels(int handle, int x, int y, int width, int height);

// Releases a picture, render target or sound. Unknown handles are ignored.
void DeleteHandle(int handle);

}  // namespace sorivane::media
