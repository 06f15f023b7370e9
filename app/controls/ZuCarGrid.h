// The speaker view's grid: the two axes, a labelled tick per grid step (metres, "%.01f") up the
// left margin and along the bottom margin, and two dotted guide lines through the view's guide
// point (the listener), all from the view's geometry. Labels take the element's text colour and
// font.
#pragma once
#include <windows.h>

#include "controls/ZuCarLayer.h"

class ZuCarGrid : public ZuCarLayer {
  SWUI_CLASS_NAME(SWUI::SWindow, L"zucargrid")

 public:
  // "widthGuidLine", "colorGuidLine", "widthCoords", "colorCoords".
  ZuCarGrid();

 private:
  void Draw(SWUI::IRenderTarget* pRT, const ZuCar& view) override;

  int widthGuidLine_ = 1;
  COLORREF colorGuidLine_ = 0xFF303030;  // red, green, blue 48, alpha 255
  int widthCoords_ = 1;
  COLORREF colorCoords_ = 0xFF303030;
};
