// Pictures and render targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sorivane::media {

enum class BlendMode { None = 0, Alpha = 1 };

// Render targets are held to what a game of an 800x600 screen can use: no
// side beyond kLargestTargetSide (nor beyond what the renderer allows), and
// all live targets together within kRenderTargetBudget bytes, so a size
// from a script cannot take the machine's memory.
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
int SetRenderTarget(int handle);
int CurrentRenderTarget();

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
// Loads a picture file by Shift-JIS path.
int LoadImage(const char* sjisPath);

void SetAsyncLoad(int on);
// Number of background decodes not yet finished; finishes the ready ones.
int PendingAsyncLoads();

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
