/*
 * Makes, at the first Get, one non-anti-aliased font of character height 12, held in a
 * function-local static that deletes it at process exit; SelectInto puts it in a context when both
 * exist.
 */
#include "SQuietFont.h"

#include <memory>
#include <type_traits>

namespace SWUI {

namespace {

struct FontDeleter {
  void operator()(HFONT font) const { DeleteObject(font); }
};

}  // namespace

HFONT SQuietFont::Get() {
  static const std::unique_ptr<std::remove_pointer_t<HFONT>, FontDeleter> font(
      CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY,
                  DEFAULT_PITCH | FF_DONTCARE, L""));
  return font.get();
}

void SQuietFont::SelectInto(HDC dc) {
  HFONT font = Get();
  if (dc != nullptr && font != nullptr) ::SelectObject(dc, font);
}

}  // namespace SWUI
