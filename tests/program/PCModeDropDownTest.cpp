// The PC mode dialog's list of modes as it drops down, in both languages: a bordered list, one
// row tall while no mode is saved. Each drop-down is saved as a PNG for people to look at.
#include <doctest/doctest.h>
#include <windows.h>

#include <string>

#include "CCommonDlg.h"
#include "CDlgPCModeEventHandler.h"
#include "HidDevice/DefaultParamImages.h"
#include "HostHarness.h"
#include "IRenderTarget.h"
#include "PCModeFiles.h"
#include "ProgramImages.h"
#include "ProgramRig.h"
#include "control/SComboBox.h"
#include "core/SDropDownWnd.h"

namespace {

using PCModeDialog = CCommonDlg<CDlgPCModeEventHandler>;

// The list's border and background (@color/border, @color/list_bg).
constexpr DWORD kBorder = 0x444B54;
constexpr DWORD kListBackground = 0x22262B;

PCModeDialog* Dialog() { return dynamic_cast<PCModeDialog*>(ProgramRig::OwnedDialog()); }

SWUI::SComboBox* Modes() {
  REQUIRE(Dialog() != nullptr);
  auto* modes = Dialog()->GetRoot()->FindChildByName2<SWUI::SComboBox>(L"devMode");
  REQUIRE(modes != nullptr);
  return modes;
}

// How many pixels of the drop-down's edge (its outermost ring) are not the border's colour.
int EdgeNotBorder(SWUI::IRenderTarget* rt, int width, int height) {
  int count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
      if (edge && (rt->GetPixel(x, y) & 0xFFFFFF) != kBorder) ++count;
    }
  }
  return count;
}

}  // namespace

TEST_CASE("PC mode dialog: the list of modes drops down bordered; with no mode saved it is one "
          "empty row") {
  for (bool english : {true, false}) {
    for (int saved : {0, 2}) {
      CAPTURE(english);
      CAPTURE(saved);
      ModeFolder folder;
      PCModeList list;
      const uint8_t* image = DefaultParamImages::Sing();
      const wchar_t* const names[] = {L"Party", L"Ballad"};
      for (int i = 0; i < saved; ++i) {
        REQUIRE(SavePCMode(folder.ProgramFolder(), &list, names[i], image, image, image) >= 0);
      }
      ProgramRig rig;
      rig.WriteSettings(english ? "[Config]\r\nLang = 1\r\n" : "[Config]\r\nLang = 0\r\n");
      const std::wstring picture = std::wstring(english ? L"en" : L"cn") +
                                   L"_pc_mode_drop_down_" + std::to_wstring(saved);
      CHECK(rig.Run({Once([] {
                       ProgramRig::Defer([] { ProgramRig::Element(9003)->FireCommand(); });
                     }),
                     Until([] { return Dialog() != nullptr; }), Once([] {
                       SetCursorPos(0, 0);  // no row hot under it
                       Modes()->DropDown();
                     }),
                     Until([] { return Modes()->IsDropDownOpen() != FALSE; }), Once([&] {
                       SWUI::SDropDownWnd* popup = Modes()->GetDropDownWnd();
                       RECT rc;
                       GetWindowRect(popup->m_hWnd, &rc);
                       const int width = rc.right - rc.left;
                       const int height = rc.bottom - rc.top;
                       const int row = Modes()->GetListBox()->GetItemHeight();
                       // One row, the border inside it; the rows with their border around them.
                       CHECK(height == (saved == 0 ? row : saved * row + 2));
                       REQUIRE(HostHarness::SavePng(*popup, picture));
                       SWUI::IRenderTarget* rt = popup->GetMemRenderTarget();
                       CHECK(EdgeNotBorder(rt, width, height) == 0);
                       // Inside the border: an empty row, or the last row (not selected).
                       CHECK((rt->GetPixel(width - 3, height - 3) & 0xFFFFFF) == kListBackground);
                       Modes()->CloseUp();
                       PostMessageW(Dialog()->m_hWnd, WM_CLOSE, 0, 0);
                     }),
                     Until([] { return Dialog() == nullptr; })}) == 0);
      CHECK_FALSE(rig.TimedOut());
    }
  }
}
