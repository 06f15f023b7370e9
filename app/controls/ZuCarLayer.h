// A drawing layer of the speaker view (its grid, its curves): a child window that draws what the
// view computed, and takes its line widths and colours as attributes, each named once in the
// layer's table. The view hands itself to its layers and takes itself back when it goes; a
// layer without a view draws nothing.
#pragma once
#include <windows.h>

#include <vector>

#include "core/SWindow.h"

class ZuCar;

class ZuCarLayer : public SWUI::SWindow {
 public:
  // A name of the layer's table: a line width (an integer, S_OK) or a colour (what
  // ParseNamedColor answers); other names go to the window.
  HRESULT HandleAttribute(const SWUI::SStringW& name, const SWUI::SStringW& value,
                          BOOL bLoading) override;

  void SetCar(const ZuCar* car) { car_ = car; }

 protected:
  // An attribute of a layer: its name and the width or the colour it sets.
  struct Attr {
    LPCWSTR name;
    int* width;
    COLORREF* color;
  };

  // The table points into the layer itself (a window is never copied).
  explicit ZuCarLayer(std::vector<Attr> attrs);

  virtual void Draw(SWUI::IRenderTarget* pRT, const ZuCar& view) = 0;

  SWND_BEGIN_MSG_MAP()
  MSG_WM_PAINT_EX(OnPaint)
  SWND_END_MSG_MAP(SWUI::SWindow)

 private:
  void OnPaint(SWUI::IRenderTarget* pRT);

  std::vector<Attr> attrs_;
  const ZuCar* car_ = nullptr;
};
