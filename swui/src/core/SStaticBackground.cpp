/*
 * Keeps a cached picture of the parts of a window tree that stay the same between paints, so a
 * paint can copy them instead of drawing them again. Prepare builds the cache only when a paint
 * finds the same tree stamp and root rectangle as the paint before it. Classify then marks each
 * window's static parts and records an Entry per held window, and Draw renders just those parts
 * into m_surface. Later paints reuse the surface while IsCurrent finds every Entry still showing
 * what it recorded. Any change sends the following paints back through the same two-step build.
 */
#include "core/SStaticBackground.h"

#include "RenderFactoryUtil.h"

namespace SWUI {

namespace {

// Only rectangles from index from onward are checked, so a caller can ask about just those pushed
// after a given point.
bool Overlaps(const std::vector<RECT>& rects, size_t from, const RECT& rc) {
  for (size_t i = from; i < rects.size(); ++i) {
    RECT common;
    if (IntersectRect(&common, &rects[i], &rc)) return true;
  }
  return false;
}

}  // namespace

IRenderTarget* SStaticBackground::Prepare(SWindow* root, UINT treeStamp) {
  if (root == nullptr) return nullptr;
  if (!IsCurrent(root, treeStamp)) {
    m_valid = false;
    // A tree still changing (a first paint, a page shown, an animation) paints as it would
    // without the cache; the cache is drawn when a paint finds the tree as the last one did.
    const RECT rc = root->GetWindowRect();
    if (!m_seen || treeStamp != m_seenStamp || !EqualRect(&rc, &m_rcSeen)) {
      m_seen = true;
      m_seenStamp = treeStamp;
      m_rcSeen = rc;
      return nullptr;
    }
    m_entries.clear();
    std::vector<RECT> drawnOver;
    bool whole = true;
    // The root counts as held. Classify fills m_entries and sets the static marks that Draw reads
    // on each window.
    Classify(root, true, drawnOver, whole);
    if (!Draw(root)) {
      // Reset also clears m_seen, so the cache is tried again only after two more matching paints.
      Reset();
      return nullptr;
    }
    m_rcRoot = root->GetWindowRect();
    m_treeStamp = treeStamp;
    m_valid = true;
  }
  return m_surface;
}

void SStaticBackground::Reset() {
  m_surface.Reset();
  m_kept.Reset();
  m_entries.clear();
  m_valid = false;
  m_seen = false;
}

bool SStaticBackground::IsCurrent(SWindow* root, UINT treeStamp) const {
  // The cheap tests come first: a different stamp or root rectangle rejects without walking the
  // entries. An entry whose handle no longer resolves rejects too.
  if (!m_valid || treeStamp != m_treeStamp) return false;
  const RECT rc = root->GetWindowRect();
  if (!EqualRect(&rc, &m_rcRoot)) return false;
  for (const Entry& entry : m_entries) {
    SWindow* wnd = SWindow::GetSwndFromHandle(entry.swnd);
    if (wnd == nullptr) return false;
    if (!entry.Shows(wnd)) return false;
  }
  return true;
}

bool SStaticBackground::Entry::Shows(SWindow* wnd) const {
  // Read in place, cheapest first: every paint asks it of every held element.
  if (wnd->GetState() != state || wnd->GetLookStamp() != look ||
      wnd->GetBkgndSkin() != bgSkin.Get() || wnd->GetNcSkin() != ncSkin.Get()) {
    return false;
  }
  const RECT window = wnd->GetWindowRect();
  RECT client;
  wnd->GetClientRect(&client);
  if (!EqualRect(&window, &rc) || !EqualRect(&client, &rcClient)) return false;
  // Text and focus are compared only for windows whose client is held, which matches what EntryOf
  // recorded.
  if (!(wnd->GetStaticParts() & SWindow::kStaticClient)) return true;
  return (wnd->IsFocused() != FALSE) == focused && wnd->GetWindowText(FALSE) == text;
}

bool SStaticBackground::Holdable(SWindow* wnd) {
  // Layered windows, windows drawn to their own cache and windows with a shape region are never
  // held.
  return !wnd->IsLayeredWindow() && !wnd->IsDrawToCache() && !wnd->HasShapeRegion();
}

// A childless, holdable window that nothing repainted at each paint covers.
bool SStaticBackground::OnCacheAlone(SWindow* wnd, const std::vector<RECT>& drawnOver) {
  return wnd->GetWindow(GSW_FIRSTCHILD) == nullptr && Holdable(wnd) &&
         !Overlaps(drawnOver, 0, wnd->GetWindowRect());
}

bool SStaticBackground::HoldsFrameOnly(SWindow* wnd, const std::vector<RECT>& drawnOver) {
  // The window and client rectangles must differ, so there is a frame to keep apart from the
  // client.
  if (!wnd->IsStaticFrame() || !OnCacheAlone(wnd, drawnOver)) return false;
  const RECT rc = wnd->GetWindowRect();
  RECT client;
  wnd->GetClientRect(&client);
  return !EqualRect(&client, &rc);
}

RECT SStaticBackground::Classify(SWindow* wnd, bool underHeld, std::vector<RECT>& drawnOver,
                                 bool& whole) {
  // Marks are cleared first, so no window keeps a mark from an earlier build.
  wnd->SetStaticParts(SWindow::kStaticNone);
  const RECT rc = wnd->GetWindowRect();
  const bool visible = wnd->IsVisible(TRUE) != FALSE;
  // A window is held only if its parent is held, it is visible, its content is static and nothing
  // already known to be repainted covers it.
  const bool held = underHeld && visible && wnd->IsStaticContent() && Holdable(wnd) &&
                    !Overlaps(drawnOver, 0, rc);
  RECT bounds = rc;
  // The drawnOver entries from index before onward are those pushed by this window's descendants.
  const size_t before = drawnOver.size();
  if (held) {
    wnd->SetStaticParts(SWindow::kStaticClient);
    m_entries.push_back(EntryOf(wnd));
  }
  bool childrenWhole = true;
  for (SWindow* child = wnd->GetWindow(GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(GSW_NEXTSIBLING)) {
    const RECT sub = Classify(child, held, drawnOver, childrenWhole);
    UnionRect(&bounds, &bounds, &sub);
  }
  if (!visible) return bounds;  // shows nothing, so leaves `whole` as it is
  RECT client;
  wnd->GetClientRect(&client);
  if (held) {
    // A held window also keeps its frame when it has none, or when nothing its descendants repaint
    // covers its static frame. The subtree is marked static only if every child was whole.
    if (EqualRect(&client, &rc) || (wnd->IsStaticFrame() && !Overlaps(drawnOver, before, rc))) {
      BYTE parts = SWindow::kStaticClient | SWindow::kStaticNonClient;
      if (childrenWhole) parts |= SWindow::kStaticSubtree;
      wnd->SetStaticParts(parts);
      whole = whole && childrenWhole;
    } else {
      drawnOver.push_back(rc);  // the frame, drawn over its subtree at every paint
      whole = false;
    }
  } else if (underHeld && HoldsFrameOnly(wnd, drawnOver)) {
    wnd->SetStaticParts(SWindow::kStaticNonClient | SWindow::kStaticKept);
    m_entries.push_back(EntryOf(wnd));
    drawnOver.push_back(client);  // the client, drawn at every paint
    whole = false;
  } else {
    if (underHeld) {
      if (OnCacheAlone(wnd, drawnOver)) wnd->SetStaticParts(SWindow::kStaticKept);
      // The whole subtree of a window that is not held is repainted, so later siblings that
      // overlap it cannot be held.
      drawnOver.push_back(bounds);
    }
    whole = false;
  }
  return bounds;
}

bool SStaticBackground::FitSurface(SAutoRefPtr<IRenderTarget>& surface, const RECT& rc,
                                   bool resized) {
  const SIZE size = {rc.right - rc.left, rc.bottom - rc.top};
  if (surface == nullptr) {
    surface = RenderFactoryUtil::NewRenderTarget(size.cx, size.cy);
    if (surface == nullptr) return false;
  } else if (resized && FAILED(surface->Resize(size))) {
    // A surface of another size (or none) would show wrong pixels: painted without the
    // cache until a surface of the right size can be made.
    return false;
  }
  // Window coordinates are shifted onto the surface's origin: a root at (10,20) draws its top-left
  // corner at pixel (0,0).
  surface->SetViewportOrg(POINT{-rc.left, -rc.top});
  return true;
}

bool SStaticBackground::Draw(SWindow* root) {
  const RECT rc = root->GetWindowRect();
  if (rc.right - rc.left <= 0 || rc.bottom - rc.top <= 0) return false;
  // m_rcRoot still holds the rectangle of the last build here, so a moved or resized root calls
  // Resize.
  const bool resized = !EqualRect(&rc, &m_rcRoot);
  if (!FitSurface(m_surface, rc, resized) || !FitSurface(m_kept, rc, resized)) return false;
  ++m_generation;
  // Wrapping past the largest value skips 0.
  if (m_generation == 0) ++m_generation;  // 0 is no generation
  m_surface->ClearRect(&rc, 0);
  SPainter painter;
  root->BeforePaint(m_surface, painter);
  // Only the parts marked by Classify are drawn.
  root->RedrawRegion(m_surface, nullptr, SWindow::StaticPass::kOnlyStatic);
  root->AfterPaint(m_surface, painter);
  return true;
}

SStaticBackground::Entry SStaticBackground::EntryOf(SWindow* wnd) {
  RECT client;
  wnd->GetClientRect(&client);
  Entry entry{wnd->GetSwnd(),   wnd->GetState(),      wnd->GetBkgndSkin(), wnd->GetNcSkin(),
              wnd->GetWindowRect(), client, SStringW(), wnd->GetLookStamp(), false};
  // A held frame follows none of what only the client shows.
  if (wnd->GetStaticParts() & SWindow::kStaticClient) {
    entry.text = wnd->GetWindowText(FALSE);
    entry.focused = wnd->IsFocused() != FALSE;
  }
  return entry;
}

}  // namespace SWUI
