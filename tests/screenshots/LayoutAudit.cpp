/*
 * Lays out a host window's element tree and walks it depth first, adding one line prefixed with
 * where_ to failures_ for each problem it finds, without stopping at the first. Check keeps the
 * host in host_ only while the walk runs, because the reach check compares against the host's
 * client area. Elements that do not show are skipped along with everything under them. Each
 * visible element then gets the text, tab title, sibling overlap and scroll view checks, plus the
 * reach check when it has an id and does not float. Scroll views with ids 21000 to 21007 also get
 * the page fill and strip checks, and CheckTopBar is a separate entry that does its own layout.
 */
#include "LayoutAudit.h"

#include <algorithm>
#include <cstdio>

#include "IRenderTarget.h"
#include "base/SAutoRefPtr.h"
#include "control/SScrollView.h"
#include "control/STabCtrl.h"
#include "control/STabPage.h"
#include "core/SApplication.h"
#include "core/SHostWnd.h"
#include "core/SWindow.h"

using SWUI::IRenderTarget;
using SWUI::SAutoRefPtr;
using SWUI::SStringW;
using SWUI::SWindow;

namespace {

// The panels that CheckTopBar looks up by name inside main_volume; their order only sets the order
// of the reports.
const wchar_t* const kTopBarPanels[] = {L"musicWnd", L"micWnd", L"effWnd", L"modeWnd"};

std::string Narrow(const SStringW& text) {
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) {
    const wchar_t c = text[i];
    if (c < 128) {
      out += static_cast<char>(c);
    } else {
      char code[12];
      std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(c));
      out += code;
    }
  }
  return out;
}

// Any code unit from 0x2E80 up counts, which takes in the CJK blocks and everything above them.
bool HasCjk(const SStringW& text) {
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] >= 0x2E80) return true;
  }
  return false;
}

// Shared edges count as inside, so an element that exactly fills its parent passes.
bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Rectangles that only touch do not intersect, because right and bottom are exclusive:
// (0,0)-(10,10) and (10,0)-(20,10) pass.
bool Intersect(const RECT& a, const RECT& b) {
  RECT both;
  return IntersectRect(&both, &a, &b) != FALSE;
}

bool IsEmpty(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top; }

// A 0 by 0 target used only to measure text; each caller skips its check when none is made.
SAutoRefPtr<IRenderTarget> MeasuringTarget() {
  SAutoRefPtr<IRenderTarget> rt;
  IRenderTarget* made = nullptr;
  SWUI::SApplication::getSingleton().GetRenderFactory()->CreateRenderTarget(&made, 0, 0);
  rt.Attach(made);
  return rt;
}

// The text's lines where it breaks them itself (a line feed, or backslash + "n" written out).
std::vector<SStringW> ExplicitLines(const SStringW& text) {
  // Starts with one empty line, so text without breaks gives one line; carriage returns are
  // dropped so CR LF breaks once, and "Gain\\nLevel" gives "Gain" and "Level".
  std::vector<SStringW> lines(1);
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] == L'\n') {
      lines.emplace_back();
    } else if (text[i] == L'\\' && i + 1 < text.GetLength() && text[i + 1] == L'n') {
      lines.emplace_back();
      ++i;
    } else if (text[i] != L'\r') {
      lines.back() += text[i];
    }
  }
  return lines;
}

SIZE LineExtent(IRenderTarget* rt, const SStringW& line) {
  RECT rc = {0, 0, 0, 0};
  // DT_CALCRECT only measures, with the font the target holds at the moment, which is why callers
  // run BeforePaintEx first.
  rt->DrawText(line, line.GetLength(), &rc, DT_SINGLELINE | DT_LEFT | DT_CALCRECT);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

// The channel pages' own scroll views (the mic's two tabs are 21001 and 21007).
bool IsChannelPage(SWUI::SScrollView* view) {
  // Both ends are included: 21000 through 21007.
  return view->GetID() >= 21000 && view->GetID() <= 21007;
}

}  // namespace

std::string LayoutAudit::Rect(const RECT& rc) {
  char text[64];
  // Gives "(0,0)-(100,26)" for a 100 by 26 rectangle at the origin.
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", rc.left, rc.top, rc.right, rc.bottom);
  return text;
}

std::string LayoutAudit::Describe(SWindow* element) {
  std::string out;
  const SStringW name = element->GetName();
  // Each part is added only when present, so an element with no name, id or text is described by
  // its class alone.
  if (!name.IsEmpty()) out += "\"" + Narrow(name) + "\" ";
  if (element->GetID() != 0) out += "#" + std::to_string(element->GetID()) + " ";
  out += Narrow(element->GetObjectClass());
  const SStringW text = element->GetWindowText(FALSE);
  if (!text.IsEmpty()) out += " '" + Narrow(text) + "'";
  return out;
}

void LayoutAudit::Fail(const std::string& text) { failures_.push_back(where_ + ": " + text); }

// Layout runs first so that every rectangle read during the walk matches the window's current
// size; host_ is cleared again once the walk is done.
void LayoutAudit::Check(SWUI::SHostWnd& host) {
  host_ = &host;
  SWindow* root = host.GetRoot();
  root->UpdateLayout();
  Walk(root);
  host_ = nullptr;
}

void LayoutAudit::Walk(SWindow* element) {
  if (!element->IsVisible(TRUE)) return;
  CheckText(element);
  CheckTabTitles(element);
  CheckSiblings(element);
  CheckScrollView(element);
  // Floating elements and elements without an id get no reach check.
  if (element->GetID() != 0 && !element->IsFloat()) CheckReach(element);
  for (SWindow* child = element->GetWindow(SWUI::GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(SWUI::GSW_NEXTSIBLING)) {
    Walk(child);
  }
}

void LayoutAudit::CheckText(SWindow* element) {
  const SStringW text = element->GetWindowText(FALSE);
  // Tab controls are left out here; CheckTabTitles measures their titles tab by tab.
  if (text.IsEmpty() || element->IsClass(L"tabctrl")) return;
  RECT box;
  element->GetTextRect(&box);
  if (IsEmpty(box)) return;
  SAutoRefPtr<IRenderTarget> rt = MeasuringTarget();
  if (rt == nullptr) return;
  // BeforePaintEx prepares the target the way the element paints; measured starts as the box, so
  // any wrapping the alignment flags ask for happens at the box's width.
  element->BeforePaintEx(rt);
  RECT measured = box;
  element->DrawText(rt, text, text.GetLength(), &measured, element->GetTextAlign() | DT_CALCRECT);
  const int width = measured.right - measured.left;
  const int height = measured.bottom - measured.top;
  // Going over in either direction fails, and returning here gives the element at most one text
  // failure.
  if (width > box.right - box.left || height > box.bottom - box.top) {
    RECT extent = {box.left, box.top, box.left + width, box.top + height};
    Fail("text does not fit: " + Describe(element) + " in " + Rect(box) + ", needs " +
         Rect(extent));
    return;
  }
  // Character wrapping may break a word; a word-spaced text says where its lines end, and
  // every one of them must fit.
  if (!element->IsClass(L"text") || HasCjk(text)) return;
  for (const SStringW& line : ExplicitLines(text)) {
    // Each explicit line is measured on a single line; a line wider than the box must have been
    // wrapped inside it, so a box 80 wide with a line needing 95 fails.
    const SIZE size = LineExtent(rt, line);
    if (size.cx > box.right - box.left) {
      RECT extent = {box.left, box.top, box.left + size.cx, box.top + size.cy};
      Fail("a line is broken inside a word: " + Describe(element) + " line '" + Narrow(line) +
           "' in " + Rect(box) + ", needs " + Rect(extent));
    }
  }
}

void LayoutAudit::CheckTabTitles(SWindow* element) {
  auto* tabs = dynamic_cast<SWUI::STabCtrl*>(element);
  if (tabs == nullptr) return;
  RECT strip;
  tabs->GetTitleRect(&strip);
  if (IsEmpty(strip)) return;
  SAutoRefPtr<IRenderTarget> rt = MeasuringTarget();
  if (rt == nullptr) return;
  tabs->BeforePaintEx(rt);
  for (int i = 0; i < tabs->GetItemCount(); ++i) {
    RECT item;
    // Tabs that report no rectangle, or an empty one, are skipped.
    if (!tabs->GetItemRect(i, &item) || IsEmpty(item)) continue;
    const SStringW title = tabs->GetItem(i)->GetTitle();
    SIZE need = {0, 0};
    // A tab taller than wide stacks its title, so it needs the widest character and the sum of the
    // heights: three characters of 12 by 16 need 12 by 48.
    if (item.bottom - item.top > item.right - item.left) {
      // A tall tab stacks its title one character under the other.
      for (int c = 0; c < title.GetLength(); ++c) {
        const SIZE ch = LineExtent(rt, title.Mid(c, 1));
        need.cx = need.cx > ch.cx ? need.cx : ch.cx;
        need.cy += ch.cy;
      }
    } else {
      need = LineExtent(rt, title);
    }
    if (need.cx > item.right - item.left || need.cy > item.bottom - item.top) {
      RECT extent = {item.left, item.top, item.left + need.cx, item.top + need.cy};
      Fail("tab title does not fit: " + Describe(element) + " tab '" + Narrow(title) + "' in " +
           Rect(item) + ", needs " + Rect(extent));
    }
  }
}

void LayoutAudit::CheckSiblings(SWindow* parent) {
  std::vector<SWindow*> holders;
  for (SWindow* child = parent->GetWindow(SWUI::GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(SWUI::GSW_NEXTSIBLING)) {
    // Only children that hold children of their own are compared, so leaf controls may overlap
    // each other; each pair is tested once and reported once.
    if (child->IsVisible(TRUE) && child->GetWindow(SWUI::GSW_FIRSTCHILD) != nullptr &&
        !IsEmpty(child->GetWindowRect())) {
      holders.push_back(child);
    }
  }
  for (size_t i = 0; i < holders.size(); ++i) {
    for (size_t j = i + 1; j < holders.size(); ++j) {
      const RECT a = holders[i]->GetWindowRect();
      const RECT b = holders[j]->GetWindowRect();
      if (Intersect(a, b)) {
        Fail("siblings overlap: " + Describe(holders[i]) + " " + Rect(a) + " and " +
             Describe(holders[j]) + " " + Rect(b));
      }
    }
  }
}

void LayoutAudit::CheckScrollView(SWindow* element) {
  auto* view = dynamic_cast<SWUI::SScrollView*>(element);
  if (view == nullptr) return;
  if (view->HasScrollBar(TRUE)) CheckBar(view, true);
  // On a channel page a horizontal bar is itself a failure, so CheckBar runs for it only on other
  // scroll views.
  if (IsChannelPage(view) && view->HasScrollBar(FALSE)) {
    const RECT client = view->GetClientRect();
    Fail("a channel page scrolls sideways as a whole: " + Describe(view) + " client " +
         Rect(client) + ", view " + std::to_string(view->GetViewSize().cx) + " wide");
  } else if (view->HasScrollBar(FALSE)) {
    CheckBar(view, false);
  }
  // Channel pages get the fill and strip checks whether or not they show a bar.
  if (IsChannelPage(view)) {
    CheckPageFill(view);
    CheckStrips(view);
  }
}

void LayoutAudit::CheckBar(SWUI::SScrollView* view, bool vertical) {
  const char* const way = vertical ? "vertical" : "horizontal";
  const RECT client = view->GetClientRect();
  const SIZE size = view->GetViewSize();
  // Overflow is the view size minus the client size along the axis: a view 700 tall in a client
  // 680 tall overflows by 20, which is under kRowHeight and fails.
  const int overflow = vertical ? size.cy - (client.bottom - client.top)
                                : size.cx - (client.right - client.left);
  if (overflow < kRowHeight) {
    Fail(std::string("a ") + way + " scroll bar for " + std::to_string(overflow) +
         " pixels: " + Describe(view) + " client " + Rect(client) + ", view " +
         std::to_string(size.cx) + "x" + std::to_string(size.cy));
  }
  const RECT rc = view->GetScrollBarRect(vertical ? TRUE : FALSE);
  // Thickness is taken across the bar: its width for a vertical bar, its height for a horizontal
  // one.
  const int thickness = vertical ? rc.right - rc.left : rc.bottom - rc.top;
  if (thickness < kVisibleBar) {
    Fail(std::string("a ") + way + " scroll bar hard to find: " + Describe(view) + " bar " +
         Rect(rc) + ", " + std::to_string(thickness) + " pixels thick");
  }
}

void LayoutAudit::CheckPageFill(SWUI::SScrollView* page) {
  const RECT client = page->GetClientRect();
  const POINT origin = page->GetViewOrigin();
  const SIZE size = page->GetViewSize();
  RECT content = {0, 0, 0, 0};
  for (SWindow* child = page->GetWindow(SWUI::GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(SWUI::GSW_NEXTSIBLING)) {
    if (!child->IsVisible(TRUE)) continue;
    const RECT rc = child->GetWindowRect();
    // UnionRect ignores the empty starting rectangle, so the first visible child sets the content
    // and each later one widens it.
    UnionRect(&content, &content, &rc);
  }
  // Moves the content from host coordinates into view coordinates: with the client left at 200 and
  // no scrolling, a child at 210 starts at 10.
  OffsetRect(&content, origin.x - client.left, origin.y - client.top);
  // What the user sees is the larger of the view and the client area.
  const LONG width = std::max<LONG>(size.cx, client.right - client.left);
  const LONG height = std::max<LONG>(size.cy, client.bottom - client.top);
  // With a width of 1000, content 850 wide is under the 900 that kFilled asks for and fails.
  if (content.right - content.left < kFilled * width ||
      content.bottom - content.top < kFilled * height) {
    Fail("the content leaves its page empty: " + Describe(page) + " content " + Rect(content) +
         " in " + std::to_string(width) + "x" + std::to_string(height));
  }
}

void LayoutAudit::CheckStrips(SWUI::SScrollView* page) {
  for (SWindow* child = page->GetWindow(SWUI::GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(SWUI::GSW_NEXTSIBLING)) {
    auto* strip = dynamic_cast<SWUI::SScrollView*>(child);
    // Every visible scroll view directly on the page counts as a strip.
    if (strip == nullptr || !strip->IsVisible(TRUE)) continue;
    const RECT rc = strip->GetWindowRect();
    // What lies below the strip spans the page's panels across.
    RECT below = {0, 0, 0, 0};
    for (SWindow* other = page->GetWindow(SWUI::GSW_FIRSTCHILD); other != nullptr;
         other = other->GetWindow(SWUI::GSW_NEXTSIBLING)) {
      const RECT panel = other->GetWindowRect();
      // Only visible, nonempty siblings whose top is at or below the strip's bottom count as lying
      // below it.
      if (other == child || !other->IsVisible(TRUE) || IsEmpty(panel) || panel.top < rc.bottom) {
        continue;
      }
      UnionRect(&below, &below, &panel);
    }
    // A strip with nothing below it is not checked.
    if (IsEmpty(below)) continue;
    if (rc.left < below.left || rc.right > below.right) {
      Fail("a strip reaches beyond the panels below it: " + Describe(strip) + " " + Rect(rc) +
           ", the panels " + Rect(below));
    }
  }
}

bool LayoutAudit::Reaches(SWUI::SScrollView* view, const RECT& rc, std::string* why) const {
  const RECT client = view->GetClientRect();
  const POINT origin = view->GetViewOrigin();
  const SIZE size = view->GetViewSize();
  // The whole scrollable content in host coordinates: a client at (100,50)-(400,350) scrolled to
  // (0,120) with a 300 by 600 view gives (100,-70)-(400,530).
  const RECT content = {client.left - origin.x, client.top - origin.y,
                        client.left - origin.x + size.cx, client.top - origin.y + size.cy};
  if (!Contains(content, rc)) {
    *why = "outside the scroll view's content " + Rect(content);
    return false;
  }
  // Beyond the client on an axis that does not scroll, the element lies under the other bar
  // (or past the view's edge) for good.
  for (const bool vertical : {false, true}) {
    const bool out = vertical ? rc.top < client.top || rc.bottom > client.bottom
                              : rc.left < client.left || rc.right > client.right;
    // Spilling past the client only matters on an axis without its own bar; where that axis
    // scrolls, the element can be brought into view.
    if (!out || view->HasScrollBar(vertical ? TRUE : FALSE)) continue;
    // The bar asked for belongs to the other axis, for example the horizontal bar along the bottom
    // when the element spills downward, because that bar is what would cover it.
    const RECT bar = view->GetScrollBarRect(vertical ? FALSE : TRUE);
    const std::string where = Intersect(rc, bar) ? "under the scroll bar " + Rect(bar) + " of"
                              : vertical         ? "below"
                                                 : "beside";
    *why = where + " the scroll view's client " + Rect(client) + ", which shows no " +
           (vertical ? "vertical" : "horizontal") + " bar";
    return false;
  }
  return true;
}

void LayoutAudit::CheckReach(SWindow* element) {
  RECT rc = element->GetWindowRect();
  if (IsEmpty(rc)) return;
  std::string why;
  // Once a scroll view lets the element be reached, the view's own rectangle stands in for it
  // further up; every other parent must fully contain the current rectangle, and the first failure
  // ends the climb.
  for (SWindow* parent = element->GetParent(); parent != nullptr; parent = parent->GetParent()) {
    if (auto* view = dynamic_cast<SWUI::SScrollView*>(parent)) {
      if (!Reaches(view, rc, &why)) {
        Fail("cannot be reached: " + Describe(element) + " " + Rect(rc) + ": " + why);
        return;
      }
      rc = view->GetWindowRect();
      continue;
    }
    const RECT outer = parent->GetWindowRect();
    if (!Contains(outer, rc)) {
      // The report gives the element's own rectangle, because rc may have become an enclosing
      // scroll view's.
      Fail("cut by its parent: " + Describe(element) + " " + Rect(element->GetWindowRect()) +
           " in " + Describe(parent) + " " + Rect(outer));
      return;
    }
  }
  RECT window;
  ::GetClientRect(host_->m_hWnd, &window);
  // host_ is dereferenced here, so CheckReach may only run during a walk that Check started.
  if (!Contains(window, rc)) {
    Fail("outside the window: " + Describe(element) + " " + Rect(rc) + " in the client " +
         Rect(window));
  }
}

void LayoutAudit::CheckTopBar(SWUI::SHostWnd& host) {
  SWindow* root = host.GetRoot();
  root->UpdateLayout();
  // CheckTopBar lays out on its own and does not use host_, so it can run with or without Check.
  SWindow* bar = root->FindChildByName(L"main_volume");
  if (bar == nullptr) {
    Fail("no \"main_volume\"");
    return;
  }
  const RECT outer = bar->GetWindowRect();
  std::vector<SWindow*> panels;
  for (const wchar_t* name : kTopBarPanels) {
    SWindow* panel = bar->FindChildByName(name);
    if (panel == nullptr) {
      Fail("no top-bar panel \"" + Narrow(name) + "\"");
      // A missing panel is reported and left out, and the overlap test runs on the panels that
      // were found.
      continue;
    }
    if (!Contains(outer, panel->GetWindowRect())) {
      Fail("top-bar panel outside the bar: " + Describe(panel) + " " +
           Rect(panel->GetWindowRect()) + " in " + Rect(outer));
    }
    panels.push_back(panel);
  }
  for (size_t i = 0; i < panels.size(); ++i) {
    for (size_t j = i + 1; j < panels.size(); ++j) {
      // Each pair of panels is tested once, and panels that only touch do not count as
      // overlapping.
      if (Intersect(panels[i]->GetWindowRect(), panels[j]->GetWindowRect())) {
        Fail("top-bar panels overlap: " + Describe(panels[i]) + " " +
             Rect(panels[i]->GetWindowRect()) + " and " + Describe(panels[j]) + " " +
             Rect(panels[j]->GetWindowRect()));
      }
    }
  }
}
