// The speaker view's drawing over the grid, through GDI+ with anti-aliasing: the car's outline,
// the sound space (a dotted circle around the listener out to the farthest speaker) and, for
// each shown speaker, a dotted line from its virtual point to it and a solid line from the
// listener to it. Colours are red, green, blue and alpha bytes; an alpha of 0 draws nothing.
#pragma once
#include <windows.h>

#include "controls/ZuCarLayer.h"

class ZuCarCurve : public ZuCarLayer {
  SWUI_CLASS_NAME(SWUI::SWindow, L"zucarcurve")

 public:
  // "lineWidth", "colorCar", "colorVirt", "colorSoundSpace", "colorSpeakser".
  ZuCarCurve();

 private:
  void Draw(SWUI::IRenderTarget* pRT, const ZuCar& view) override;

  int lineWidth_ = 2;
  COLORREF colorCar_ = 0x0000FF00;         // green, alpha 0
  COLORREF colorVirt_ = 0xFF00FFFF;        // yellow
  COLORREF colorSoundSpace_ = 0x00FF00FF;  // magenta, alpha 0
  COLORREF colorSpeakser_ = 0xFFAAAAFF;    // red 255, green and blue 170
};
