// What an element drew over the host's cached background at its last whole paint there: the
// host keeps those pixels (ground and drawing) in a surface beside the background, and this
// record says what they followed from. A later paint over the same background copies them
// instead of drawing while the record matches: the background's generation, the element's
// rectangle, state and focus, and the font and text colour it inherited. What else an
// element draws from it tells by invalidating itself (or by an attribute set), which forgets
// the record: the contract every element already keeps with the screen.
#pragma once
#include <windows.h>

#include "IRenderTarget.h"
#include "base/SAutoRefPtr.h"

namespace SWUI {

class SKeptDrawing {
 public:
  struct Look {
    UINT ground = 0;  // the background's generation; 0 is none
    RECT rc = {0, 0, 0, 0};
    RECT shown = {0, 0, 0, 0};  // the part of rc inside the clips of its ancestors
    DWORD state = 0;
    bool focused = false;
    SAutoRefPtr<IRenderObj> font;
    COLORREF textColor = 0;
  };

  bool Matches(const Look& look) const;
  // How often the record was forgotten: a drawing during which the element asked to be drawn
  // again is not kept.
  UINT Forgets() const { return m_forgets; }
  void Keep(const Look& look, UINT forgetsBefore);
  void Forget() {
    m_kept = false;
    ++m_forgets;
  }

 private:
  Look m_look;
  bool m_kept = false;
  UINT m_forgets = 0;
};

}  // namespace SWUI
