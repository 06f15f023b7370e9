// The font of the memory device contexts that never draw text: the source a bitmap is copied
// from, the scratch surface between its layers. Selecting a bitmap into a memory context
// selects its font again, and so does every font selection; a display driver may look up its
// font settings at each (under Wine's X11 driver: a search of the home folder for resource
// files) unless the font asks for no anti-aliasing. The stock fonts ask for the default.
#pragma once
#include <windows.h>

namespace SWUI {

class SQuietFont {
 public:
  // Made at the first call and kept for the process; null when it could not be made (the
  // context keeps its own font then).
  static HFONT Get();
  // Selects it into the context, where there is one.
  static void SelectInto(HDC dc);
};

}  // namespace SWUI
