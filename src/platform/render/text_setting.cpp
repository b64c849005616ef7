/*
 * Turns a text item into a white picture that can be kept under a key. The constructor settles the
 * sizes and the key, LayOut chooses the final font size and the lines, and Set renders those lines
 * in one go. Widths are measured with the same cached fonts that draw the text, so the line breaks
 * match the glyphs.
 */
#include "platform/render/text_setting.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/render/font_cache.h"

namespace nestfall {
namespace {

constexpr float kLargestFontPixels = 1024;
// Keeps size times wrap width within an int when LayOut shrinks a line: 1024 * 1,000,000 is about
// 1.02 billion, under the limit of 2.14 billion.
constexpr float kWidestWrap = 1e6f;

// Zero also when measuring fails, which callers then take as fitting.
[[nodiscard]] int WidthOf(TTF_Font* font, const std::string& text) {
  int width = 0;
  int height = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0;
  return width;
}

// Splits at spaces only and drops empty pieces: "  a  b " gives "a" and "b".
[[nodiscard]] std::vector<std::string> WordsOf(std::string_view paragraph) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < paragraph.size()) {
    const std::size_t start = paragraph.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(paragraph.find(' ', start), paragraph.size());
    words.emplace_back(paragraph.substr(start, end - start));
    at = end;
  }
  return words;
}

/// The words put into lines as wide as fit in `width`, each line taking as many as it can.
[[nodiscard]] std::vector<std::string> Lines(TTF_Font* font, const std::vector<std::string>& words,
                                             int width) {
  std::vector<std::string> lines;
  for (const std::string& word : words) {
    if (!lines.empty()) {
      std::string longer = lines.back() + ' ' + word;
      if (WidthOf(font, longer) <= width) {
        lines.back() = std::move(longer);
        continue;
      }
    }
    // A word wider than `width` is not broken but gets a line of its own, so a line can be wider
    // than asked.
    lines.push_back(word);
  }
  return lines;
}

/// A paragraph broken into as few lines as fit in `width`, made as even as that many allow: the
/// narrowest width that still needs no more lines is found, and the words laid out in it.
void AddBalanced(TTF_Font* font, std::string_view paragraph, int width,
                 std::vector<std::string>& lines) {
  const std::vector<std::string> words = WordsOf(paragraph);
  if (words.empty()) {
    // An empty paragraph still takes a line, which keeps blank lines in the text.
    lines.emplace_back();
    return;
  }
  const std::size_t count = Lines(font, words, width).size();
  int narrowest = width;
  if (count > 1) {
    int low = 1;
    // Halves the range, which works because a narrower width never needs fewer lines; `narrowest`
    // always holds a width known to do. From 300 with two lines it tries 150; if that needs three,
    // 225 is next.
    while (low < narrowest) {
      const int middle = low + (narrowest - low) / 2;
      if (Lines(font, words, middle).size() <= count) {
        narrowest = middle;
      } else {
        low = middle + 1;
      }
    }
  }
  for (std::string& line : Lines(font, words, narrowest)) lines.push_back(std::move(line));
}

}  // namespace

// `smallestSize` is clamped to `pixelSize`, so `pixelSize` must stay declared before it.
TextSetting::TextSetting(const DrawItem& item)
    : pixelSize(
          static_cast<int>(std::lround(std::clamp(item.fontPixels, 1.0f, kLargestFontPixels)))),
      smallestSize(std::clamp(static_cast<int>(std::lround(item.smallestPixels)), 1, pixelSize)),
      wrapWidth(std::max(1, static_cast<int>(std::clamp(item.width, 0.0f, kWidestWrap)))) {
  key = item.text;
  // Parts the text from the numbers; without it "a" at size 12 and "a1" at size 2 would begin
  // alike.
  key += '\0';
  // The smallest size counts only for text that may not wrap. Colour is left out, as the picture
  // is white whatever the item's colour.
  key += std::to_string(pixelSize) + (item.bold ? "b" : "r") + std::to_string(wrapWidth) +
         std::to_string(static_cast<int>(item.alignment)) +
         (item.wrap ? "w" : "l" + std::to_string(smallestSize));
}

TextSetting::Layout TextSetting::LayOut(FontCache& fonts, const DrawItem& item) const {
  Layout layout;
  TTF_Font* font = fonts.Get(pixelSize, item.bold);
  if (!font) return layout;
  layout.pixelSize = pixelSize;
  // A text with a newline takes the paragraph path below even when it may not wrap, and keeps its
  // full size.
  if (!item.wrap && item.text.find('\n') == std::string::npos) {
    // One line: a smaller size each step until it fits, or the smallest allowed.
    int width = WidthOf(font, item.text);
    while (layout.pixelSize > smallestSize && width > wrapWidth) {
      // Scales by how far the line overshoots: 40 pixels at width 500 for a wrap of 300 gives 24.
      // Glyph widths don't scale exactly, so the new size is measured again.
      const int size = std::max(
          smallestSize, std::min(layout.pixelSize - 1, layout.pixelSize * wrapWidth / width));
      TTF_Font* smaller = fonts.Get(size, item.bold);
      // Keeps the last size that did open.
      if (!smaller) break;
      layout.pixelSize = size;
      width = WidthOf(smaller, item.text);
    }
    layout.lines.push_back(item.text);
    return layout;
  }
  std::size_t at = 0;
  while (true) {
    // A newline at the very end leaves one more, empty paragraph: "a\n" gives two lines.
    const std::size_t end = std::min(item.text.find('\n', at), item.text.size());
    AddBalanced(font, std::string_view(item.text).substr(at, end - at), wrapWidth, layout.lines);
    if (end == item.text.size()) break;
    at = end + 1;
  }
  return layout;
}

SdlHandle<SDL_Surface> TextSetting::Set(FontCache& fonts, const DrawItem& item) const {
  const Layout layout = LayOut(fonts, item);
  TTF_Font* font = layout.lines.empty() ? nullptr : fonts.Get(layout.pixelSize, item.bold);
  if (!font) return nullptr;
  const int align = item.alignment == TextAlignment::kLeft    ? TTF_WRAPPED_ALIGN_LEFT
                    : item.alignment == TextAlignment::kRight ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER;
  // The alignment is stored in the font, which other items share through the cache, so it is set
  // before every rendering.
  TTF_SetFontWrappedAlign(font, align);
  std::string text;
  for (const std::string& line : layout.lines) {
    // Compares addresses, not contents, since a later line may read the same as the first.
    if (&line != &layout.lines.front()) text += '\n';
    text += line;
  }
  // The lines are laid out already: broken at their newlines only (a wrap length of 0).
  return SdlHandle<SDL_Surface>(TTF_RenderUTF8_Blended_Wrapped(
      font, text.find_first_not_of('\n') == std::string::npos ? item.text.c_str() : text.c_str(),
      {255, 255, 255, 255}, 0));
}

}  // namespace nestfall
