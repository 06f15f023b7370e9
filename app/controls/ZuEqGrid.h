// The EQ editor's grid: one line per dB row, labelled where the value is a multiple of the
// label step, and one line per frequency decade step from the plot's left edge to 20 kHz,
// labelled at 20, 50, 100, 200, 500 Hz, 1, 2, 5, 10 and 20 kHz. Lines take the element's
// border colour, labels its text colour and font. It draws on the editor's geometry, which the
// editor hands it; without one, or over an empty plot, it draws nothing.
//
// The grid is kept as pixels: what lay beneath it when it was drawn, and the same with the grid
// over it, with the editor's count of what lies beneath (ZuEQ::GroundGeneration) and the
// target they were taken on. While the count and the target are the same, a paint copies the
// kept grid, through whatever clip the paint has. Where the editor cannot tell, a paint
// compares what lies beneath now, on the target itself, with what lay beneath then, and copies
// the kept grid where they are the same. Otherwise it draws the grid straight onto the target,
// once; a paint of the whole grid then keeps what lies beneath (taken while it is compared)
// and copies the drawn grid: a new ground costs one drawing and one copy.
#pragma once
#include "controls/EqPlotGeometry.h"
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
  // What the grid's pixels follow from, besides what lies beneath it.
  struct Look {
    RECT window = {0, 0, 0, 0};
    RECT client = {0, 0, 0, 0};
    int margins[4] = {0, 0, 0, 0};
    int scale[5] = {0, 0, 0, 0, 0};  // dbMax, dbMin, nKedu, dbKeduVal, zeroXFreq
    COLORREF border = 0;
    COLORREF text = 0;
    LOGFONTW font = {};
    bool operator==(const Look& other) const;
  };

  // Which ground the kept grid lay over: the editor's count (0 unknown) on which target.
  struct GroundKey {
    UINT generation = 0;
    const SWUI::IRenderTarget* target = nullptr;
    const void* surface = nullptr;
    POINT origin = {0, 0};
    bool operator==(const GroundKey& other) const;
  };

  // What lies beneath a painted area, against what the kept grid lay over.
  enum class Ground {
    kSame,
    kDiffers,
    kTaken,    // differed, and is now what is kept as lying beneath
    kUnknown,  // the target's pixels cannot be read there
  };

  void OnPaint(SWUI::IRenderTarget* pRT);
  Look CurrentLook(SWUI::IRenderTarget* pRT) const;
  GroundKey CurrentGround(SWUI::IRenderTarget* pRT);
  // The kept grid copied wherever the target paints; false when it could not be.
  bool CopyKept(SWUI::IRenderTarget* pRT);
  // A paint of `area` (the part of the window painted) over a grid kept with this look, on a
  // ground the editor does not vouch for.
  void PaintOverKept(SWUI::IRenderTarget* pRT, const RECT& area, const GroundKey& ground);
  // Compares what the target shows over `area` with the kept ground; with `take`, a ground
  // that differs is taken into the kept one.
  Ground CompareGround(SWUI::IRenderTarget* pRT, const RECT& area, bool take);
  // A paint of `area` with a look that nothing kept has: drawn, and kept when it is the whole.
  void PaintNew(SWUI::IRenderTarget* pRT, const Look& look, const RECT& area,
                const GroundKey& ground);
  // Copies what the target shows over the whole grid into `surface`.
  bool TakeWhole(SWUI::IRenderTarget* pRT, SWUI::IRenderTarget* surface, const RECT& window);
  // Draws the lines and labels with the target's font and text colour.
  void DrawGrid(SWUI::IRenderTarget* pRT);
  void DrawDbRows(SWUI::IRenderTarget* pRT, bool lines);
  void DrawFrequencyLines(SWUI::IRenderTarget* pRT, bool lines);

  const EqPlotGeometry* geometry_ = nullptr;
  ZuEQ* editor_ = nullptr;
  Look kept_;
  GroundKey keptGround_;
  bool keptValid_ = false;
  SWUI::SAutoRefPtr<SWUI::IRenderTarget> beneath_;   // what lay beneath the kept grid
  SWUI::SAutoRefPtr<SWUI::IRenderTarget> withGrid_;  // the same with the grid drawn over it
  int drawCount_ = 0;
};
