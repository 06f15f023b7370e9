/*
 * Draws a button skin from a colour table with three rows (border, up and down) and four states.
 * It fills with a solid colour or a vertical gradient from up to down, clips to rounded corners
 * when needed, and then draws a one-pixel border. Attributes set table cells through a list of
 * names mapped to member pointers. Tinting always starts from a saved copy of the untinted table.
 */
#include "core/SSkinButton.h"

#include "base/SAutoRefPtr.h"
#include "core/SColorizer.h"
#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

namespace {

// A border cell holding this value falls back to the normal border when drawn.
constexpr COLORREF kNotSet = 0x00FFFFFF;

// The colour attributes by name, each pointing at its slot of the colour table.
struct ColorAttr {
  LPCWSTR name;
  // A pointer to one four-state row of the table; (colors_.*row)[state] picks the cell.
  COLORREF (SSkinButton::Colors::*row)[4];
  int state;
};

const ColorAttr kColorAttrs[] = {
    {L"colorBorder", &SSkinButton::Colors::border, 0},
    {L"colorBorderHover", &SSkinButton::Colors::border, 1},
    {L"colorBorderPush", &SSkinButton::Colors::border, 2},
    {L"colorBorderDisable", &SSkinButton::Colors::border, 3},
    {L"colorUp", &SSkinButton::Colors::up, 0},
    {L"colorUpHover", &SSkinButton::Colors::up, 1},
    {L"colorUpPush", &SSkinButton::Colors::up, 2},
    {L"colorUpDisable", &SSkinButton::Colors::up, 3},
    {L"colorDown", &SSkinButton::Colors::down, 0},
    {L"colorDownHover", &SSkinButton::Colors::down, 1},
    {L"colorDownPush", &SSkinButton::Colors::down, 2},
    {L"colorDownDisable", &SSkinButton::Colors::down, 3},
};

}  // namespace

// The defaults are opaque greys; the three state borders start "not set".
SSkinButton::SSkinButton()
    : colors_{{0xFF707070, kNotSet, kNotSet, kNotSet},
              {0xFFEEEEEE, 0xFFEEEEEE, 0xFFCECECE, 0xFF8E8E8E},
              {0xFFD6D6D6, 0xFFE0E0E0, 0xFFC0C0C0, 0xFF808080}},
      saved_(colors_) {}

void SSkinButton::OnDraw(IRenderTarget* pRT, LPCRECT rcDraw, DWORD dwState, BYTE byAlpha) {
  // States above 3 draw nothing.
  if (dwState > 3) return;
  const int s = static_cast<int>(dwState);
  const RECT& rc = *rcDraw;
  const int radius = CornerRadius(rc, cornerRadius_, cornerPercent_);
  const COLORREF up = colors_.up[s];
  const COLORREF down = colors_.down[s];
  // Equal colours need no gradient, so a plain fill, rounded when radius is at least 1, is enough.
  if (up == down) {
    if (radius < 1) {
      pRT->FillSolidRect(&rc, WithAlpha(up, byAlpha));
    } else {
      pRT->FillSolidRoundRect(&rc, POINT{radius, radius}, WithAlpha(up, byAlpha));
    }
  } else {
    bool clipped = false;
    // Only radii above 2 get a clip region; if the region cannot be made, the gradient is drawn
    // unclipped.
    if (radius > 2) {
      IRegion* rgn = nullptr;
      if (SUCCEEDED(pRT->CreateRegion(&rgn)) && rgn != nullptr) {
        const RECT outer = {rc.left, rc.top, rc.right + 1, rc.bottom + 1};
        // The corner ellipse is twice the radius across.
        rgn->CombineRoundRect(&outer, 2 * radius, 2 * radius, RGN_COPY);
        pRT->PushClipRegion(rgn, RGN_AND);
        rgn->Release();
        clipped = true;
      }
    }
    // The gradient is inset by one pixel on each side, leaving the outer ring for the border.
    const RECT inner = {rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1};
    pRT->GradientFill(&inner, TRUE, up, down, byAlpha);
    if (clipped) pRT->PopClip();
  }
  COLORREF border = colors_.border[s];
  if (border == kNotSet) border = colors_.border[0];
  ScopedSelection pen(pRT, NewPen(pRT, PS_SOLID, WithAlpha(border, byAlpha), 1));
  // If no pen can be made, no border is drawn.
  if (pen) pRT->DrawRoundRect(&rc, POINT{radius, radius});
}

void SSkinButton::OnColorize(COLORREF cr) {
  // colorizeColor_ 0 means untinted, and asking for the current colour again does nothing.
  if (!enableColorize_ || cr == colorizeColor_) return;
  // The first tint keeps the untinted colours; every tint starts from them.
  if (colorizeColor_ == 0) {
    saved_ = colors_;
  } else {
    colors_ = saved_;
  }
  colorizeColor_ = cr;
  // Colour 0 leaves the restored untinted table in place. Tinting with A and then with B gives a B
  // tint of the originals, never B on top of A.
  if (cr == 0) return;
  const SColorizer colorizer(cr);
  for (int s = 0; s < 4; ++s) {
    colors_.border[s] = colorizer.TintColor(colors_.border[s]);
    colors_.up[s] = colorizer.TintColor(colors_.up[s]);
    colors_.down[s] = colorizer.TintColor(colors_.down[s]);
  }
}

// Colour names are tried first, then the corner settings, and anything else goes to the base class
// without AfterAttribute.
HRESULT SSkinButton::SetAttribute(const SStringW& name, const SStringW& value, BOOL bLoading) {
  HRESULT hr = E_NOTIMPL;
  for (const ColorAttr& attr : kColorAttrs) {
    if (P::IsName(name, attr.name)) {
      hr = ParseNamedColor(value, &(colors_.*attr.row)[attr.state]);
      break;
    }
  }
  if (hr == E_NOTIMPL) {
    if (P::IsName(name, L"cornerRadius")) {
      cornerRadius_ = P::Int(value);
      hr = S_OK;
    } else if (P::IsName(name, L"cornerPercent")) {
      P::Float(value, &cornerPercent_);
      hr = S_OK;
    } else {
      return SSkinObjBase::SetAttribute(name, value, bLoading);
    }
  }
  return AfterAttribute(name, value, bLoading, hr);
}

}  // namespace SWUI
