// The EQ editor's grid: one line per dB row, labelled where the value is a multiple of the
// label step, and one line per frequency decade step from the plot's left edge to 20 kHz,
// labelled at 20, 50, 100, 200, 500 Hz, 1, 2, 5, 10 and 20 kHz. Lines take the element's
// border colour, labels its text colour and font. It draws on the editor's geometry, which the
// editor hands it; without one, or over an empty plot, it draws nothing.
//
// The grid is kept as pixels (KeptPixels) with the editor's count of what lies beneath it
// (GroundStamp): while the count, the target and the look are the same a paint
// copies the kept grid, through whatever clip the paint has; where the editor cannot tell, the
// pixels beneath are compared; a new ground costs one drawing and one copy.
#pragma once
#include <type_traits>

#include "controls/EqPlotGeometry.h"
#include "controls/GroundStamp.h"
#include "controls/KeptPixels.h"
#include "core/SWindow.h"

class ZuEQ;

class ZuEqGrid : public SWUI::SWindow {
  SWUI_CLASS_NAME(SWUI::SWindow, L"zueqgrid")

 public:
  void SetGeometry(const EqPlotGeometry* geometry) { geometry_ = geometry; }
  // The editor that counts what lies beneath the grid (null: none, pixels are compared).
  void SetEditor(ZuEQ* editor) { editor_ = editor; }
  // How often the grid was drawn line by line, anywhere (the rest of its paints were copies).
  int DrawCount() const { return drawCount_; }

 protected:
  SWND_BEGIN_MSG_MAP()
  MSG_WM_PAINT_EX(OnPaint)
  SWND_END_MSG_MAP(SWUI::SWindow)

 private:
  // What the grid's pixels follow from, besides what lies beneath it (compared as bytes).
  struct Look {
    RECT window = {0, 0, 0, 0};
    RECT client = {0, 0, 0, 0};
    int margins[4] = {0, 0, 0, 0};
    int scale[5] = {0, 0, 0, 0, 0};  // dbMax, dbMin, nKedu, dbKeduVal, zeroXFreq
    COLORREF border = 0;
    COLORREF text = 0;
    LOGFONTW font = {};
  };
  static_assert(std::has_unique_object_representations_v<Look>, "a look is its bytes");

  void OnPaint(SWUI::IRenderTarget* pRT);
  Look CurrentLook(SWUI::IRenderTarget* pRT) const;
  // Where the grid draws: its window rectangle and the labels reaching beyond it.
  RECT DrawnArea(SWUI::IRenderTarget* pRT, const Look& look);
  // Draws the lines and labels with the target's font and text colour.
  void DrawGrid(SWUI::IRenderTarget* pRT);
  void DrawDbRows(SWUI::IRenderTarget* pRT, bool lines);
  void DrawFrequencyLines(SWUI::IRenderTarget* pRT, bool lines);

  const EqPlotGeometry* geometry_ = nullptr;
  ZuEQ* editor_ = nullptr;
  GroundStamp ground_;
  KeptPixels kept_;
  Look areaLook_;  // what the drawn area was measured for
  RECT areaRoot_ = {0, 0, 0, 0};
  RECT area_ = {0, 0, 0, 0};
  bool areaValid_ = false;
  int drawCount_ = 0;
};
