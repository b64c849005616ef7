/*
 * Keeps the frame's pixels in memory and hands them to the page's script, which puts them on the
 * canvas. Create settles once whether the page offers WebGL or 2D, and that choice decides whether
 * a second, red-first buffer is used. CanvasFor lends the base class the pixels to draw into,
 * ScreenWantsWhole turns the page's news into a request for a full show, and Show passes on the
 * changed rectangles.
 */
#include "platform/app/browser_canvas_renderer.h"

#ifdef __EMSCRIPTEN__

#include "platform/core/log.h"

// The page's side, in web/canvas_screen.js.
extern "C" {
int nestfall_canvas_open(void);
int nestfall_canvas_news(void);
void nestfall_canvas_show(const std::uint32_t* pixels, int width, int height,
                          const nestfall::PixelBox* boxes, int count);
}

namespace nestfall {
namespace {

// What nestfall_canvas_open found, and what nestfall_canvas_news tells.
constexpr int kWebgl = 1;
constexpr int kTwoD = 2;
// These are bits, tested one by one, so a single answer can carry several pieces of news.
constexpr int kLost = 1;     // the WebGL context is gone now
constexpr int kBack = 2;     // it came back, empty
constexpr int kCleared = 4;  // the canvas was cleared (resized, or its 2D context restored)

// The page reads each box as four whole numbers: x0, y0, x1, y1.
static_assert(sizeof(PixelBox) == 4 * sizeof(int));

/// 0xAARRGGBB words to the bytes red, green, blue, opaque.
std::uint32_t RedFirst(std::uint32_t pixel) {
  // WebAssembly stores a word's lowest byte first, so red moves to the bottom and blue to bits 16
  // to 23: 0x00112233 becomes 0xFF332211.
  return 0xFF000000u | (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
}

}  // namespace

std::unique_ptr<BrowserCanvasRenderer> BrowserCanvasRenderer::Create(Log& log,
                                                                     std::filesystem::path fontFile,
                                                                     std::string& error) {
  const int kind = nestfall_canvas_open();
  if (kind != kWebgl && kind != kTwoD) {
    error = "the page's canvas gives neither a WebGL nor a 2D context";
    return nullptr;
  }
  if (kind == kTwoD) log.Line("window: no WebGL; drawing into the canvas's 2D context");
  return std::make_unique<BrowserCanvasRenderer>(log, std::move(fontFile), kind == kWebgl);
}

BrowserCanvasRenderer::BrowserCanvasRenderer(Log& log, std::filesystem::path fontFile, bool webgl)
    : CpuWindowRenderer(log, std::move(fontFile)), log_(log), webgl_(webgl) {}

CpuWindowRenderer::Canvas BrowserCanvasRenderer::CanvasFor(int width, int height) {
  Canvas canvas;
  const std::size_t words = static_cast<std::size_t>(width) * height;
  if (pixels_.size() != words) {
    pixels_.assign(words, 0);
    // With WebGL the pixels go to the page as they are, and redFirst_ stays empty.
    if (!webgl_) redFirst_.assign(words, 0);
    canvas.fresh = true;
  }
  // The last value is the pitch in words: rows follow one another without padding. The pointer
  // holds until pixels_ is next resized.
  canvas.pixels = {pixels_.data(), width, height, width};
  return canvas;
}

bool BrowserCanvasRenderer::ScreenWantsWhole(bool /*frameChanged*/) {
  const int news = nestfall_canvas_news();
  // The loss is logged once, until the context comes back.
  if ((news & kLost) != 0 && !lostSaid_) {
    log_.Line("window: the browser took the graphics away; waiting for them");
    lostSaid_ = true;
  }
  if ((news & kBack) != 0) {
    log_.Line("window: the graphics came back; drawing again");
    lostSaid_ = false;
  }
  // A loss alone asks for nothing; the whole picture is wanted once the context is back or the
  // canvas was cleared.
  return (news & (kBack | kCleared)) != 0;
}

void BrowserCanvasRenderer::Show(const PixelTarget& pixels, std::span<const PixelBox> rectangles) {
  const std::uint32_t* shown = pixels.pixels;
  if (!webgl_) {
    // Only the changed boxes are converted; words outside them keep what earlier calls wrote, so
    // redFirst_ must last between frames.
    for (const PixelBox& box : rectangles) {
      for (int y = box.y0; y < box.y1; ++y) {
        const std::uint32_t* from = pixels.Row(y);
        std::uint32_t* to = redFirst_.data() + static_cast<std::ptrdiff_t>(y) * pixels.pitch;
        for (int x = box.x0; x < box.x1; ++x) to[x] = RedFirst(from[x]);
      }
    }
    shown = redFirst_.data();
  }
  nestfall_canvas_show(shown, pixels.width, pixels.height, rectangles.data(),
                       static_cast<int>(rectangles.size()));
}

}  // namespace nestfall

#endif
