#include "core/SCachedBackground.h"

#include "RenderFactoryUtil.h"

namespace SWUI {

namespace {

// Whether the region is exactly the rectangle (its box).
bool IsOneRectangle(IRegion* rgn, const RECT& box) {
  SAutoRefPtr<IRegion> rest = RenderFactoryUtil::NewRegion();
  if (rest == nullptr) return false;
  rest->CombineRect(&box, RGN_COPY);
  rest->CombineRgn(rgn, RGN_DIFF);
  return rest->IsEmpty() != FALSE;
}

}  // namespace

void SCachedBackground::Paint(SWindow* root, IRenderTarget* target, IRegion* rgn,
                              const RECT& rcArea, UINT treeStamp) {
  IRenderTarget* background = Prepare(root, treeStamp);
  if (background == nullptr) {
    root->RedrawRegion(target, rgn);
    return;
  }
  target->BitBlt(&rcArea, background, rcArea.left, rcArea.top, SRCCOPY);
  const bool whole = rgn == nullptr || IsOneRectangle(rgn, rcArea);
  m_kept.BeginPaint(whole ? rcArea : RECT{0, 0, 0, 0});
  m_painting = true;
  root->RedrawRegion(target, rgn, SWindow::PaintPass::kOverHeld);
  m_painting = false;
}

IRenderTarget* SCachedBackground::Prepare(SWindow* root, UINT treeStamp) {
  if (root == nullptr) return nullptr;
  const RECT rc = root->GetWindowRect();
  const bool keeping = treeStamp - m_lastStamp == m_keepingMoves && EqualRect(&rc, &m_rcLast);
  m_lastStamp = treeStamp;
  m_rcLast = rc;
  m_keepingMoves = 0;
  if (m_valid && treeStamp == m_treeStamp && EqualRect(&rc, &m_rcRoot)) return m_surface;
  if (!keeping) {
    m_stored.clear();
  } else if (m_valid) {
    Store();
  }
  m_valid = false;
  // A tree still changing (a first paint, a page built, an animation) paints as it would
  // without the background; it is drawn when a paint finds the tree as the last one did. A
  // tree that only had elements shown or hidden is worth its background at once: it is stored
  // for when the tree lies that way again.
  if (!keeping && !SeenAsBefore(rc, treeStamp)) return nullptr;
  LayOut(root);
  if (!(keeping && Restore(root)) && !Draw(root)) {
    Reset();
    return nullptr;
  }
  m_changed.clear();
  m_rcRoot = rc;
  m_treeStamp = treeStamp;
  m_valid = true;
  return m_surface;
}

bool SCachedBackground::SeenAsBefore(const RECT& rc, UINT treeStamp) {
  if (m_seen && treeStamp == m_seenStamp && EqualRect(&rc, &m_rcSeen)) return true;
  m_seen = true;
  m_seenStamp = treeStamp;
  m_rcSeen = rc;
  return false;
}

void SCachedBackground::LayOut(SWindow* root) {
  std::vector<Drawn> drawnOver;
  bool whole = true;
  m_kept.Clear();
  Classify(root, true, drawnOver, whole);
  m_layout.clear();
  AppendLayout(root, m_layout);
}

void SCachedBackground::AppendLayout(SWindow* wnd, std::vector<UINT_PTR>& layout) {
  if (!wnd->IsVisible(TRUE)) {
    // Where a hidden subtree lies shows nowhere.
    layout.insert(layout.end(), {static_cast<UINT_PTR>(wnd->GetSwnd()), 0});
    return;
  }
  const RECT rc = wnd->GetWindowRect();
  const UINT_PTR marks = 1u | (wnd->IsKept() ? 2u : 0u) |
                         (static_cast<UINT_PTR>(wnd->GetHeldParts()) << 2);
  layout.insert(layout.end(),
                {static_cast<UINT_PTR>(wnd->GetSwnd()), static_cast<UINT_PTR>(rc.left),
                 static_cast<UINT_PTR>(rc.top), static_cast<UINT_PTR>(rc.right),
                 static_cast<UINT_PTR>(rc.bottom), marks});
  for (SWindow* child = wnd->GetWindow(GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(GSW_NEXTSIBLING)) {
    AppendLayout(child, layout);
  }
  layout.push_back(0);  // the end of the children, so that the key tells the nesting
}

void SCachedBackground::Store() {
  if (m_stored.size() >= kStoredMax) m_stored.erase(m_stored.begin());
  Stored stored;
  stored.layout = std::move(m_layout);
  stored.surface = m_surface;
  stored.kept = std::move(m_kept);
  stored.changed = std::move(m_changed);
  m_stored.push_back(std::move(stored));
  // The stored owns those surfaces now: the next drawing makes its own.
  m_surface.Reset();
  m_kept.Reset();
  m_layout.clear();
  m_changed.clear();
}

bool SCachedBackground::Restore(SWindow* root) {
  for (auto it = m_stored.begin(); it != m_stored.end(); ++it) {
    if (it->layout != m_layout) continue;
    m_surface = it->surface;
    m_kept = std::move(it->kept);
    const std::vector<RECT> changed = std::move(it->changed);
    m_stored.erase(it);
    return RedrawChanged(root, changed);
  }
  return false;
}

bool SCachedBackground::RedrawChanged(SWindow* root, const std::vector<RECT>& changed) {
  if (changed.empty()) return true;
  SAutoRefPtr<IRegion> rgn = RenderFactoryUtil::NewRegion();
  if (rgn == nullptr) return false;
  for (const RECT& area : changed) {
    rgn->CombineRect(&area, RGN_OR);
    m_kept.ForgetOver(area);
  }
  const RECT rc = root->GetWindowRect();
  rgn->CombineRect(&rc, RGN_AND);
  if (rgn->IsEmpty()) return true;
  RECT box;
  rgn->GetRgnBox(&box);
  m_surface->PushClipRegion(rgn, RGN_COPY);
  m_surface->ClearRect(&box, 0);
  SPainter painter;
  root->BeforePaint(m_surface, painter);
  root->RedrawRegion(m_surface, rgn, SWindow::PaintPass::kOnlyHeld);
  root->AfterPaint(m_surface, painter);
  m_surface->PopClip();
  return true;
}

void SCachedBackground::AddChanged(std::vector<RECT>& changed, const RECT& area) {
  // Many small areas (a drag's) become their bounds: redrawn once, a little more than needed.
  constexpr size_t kAreasMax = 16;
  if (IsRectEmpty(&area)) return;
  if (changed.size() < kAreasMax) {
    changed.push_back(area);
    return;
  }
  RECT bounds = area;
  for (const RECT& rc : changed) UnionRect(&bounds, &bounds, &rc);
  changed.assign(1, bounds);
}

void SCachedBackground::Reset() {
  m_surface.Reset();
  m_kept.Reset();
  m_valid = false;
  m_seen = false;
  m_stored.clear();
  m_layout.clear();
  m_changed.clear();
}

bool SCachedBackground::LookChanged(SWindow* wnd, const RECT& area) {
  for (Stored& stored : m_stored) {
    stored.kept.Forget(wnd->GetSwnd());
    AddChanged(stored.changed, area);
  }
  const BYTE parts = wnd->GetHeldParts();
  if (wnd->IsKept()) m_kept.Forget(wnd->GetSwnd());
  if (!m_valid || parts == SWindow::kHeldNone) return false;
  const RECT rc = wnd->GetWindowRect();
  RECT client;
  wnd->GetClientRect(&client);
  RECT common;
  bool held = (parts & SWindow::kHeldClient) && IntersectRect(&common, &area, &client);
  // The frame: what of the area lies in the window rectangle but not in the client.
  RECT inClient;
  held = held || ((parts & SWindow::kHeldFrame) && IntersectRect(&common, &area, &rc) &&
                  !(IntersectRect(&inClient, &common, &client) && EqualRect(&inClient, &common)));
  if (held) {
    AddChanged(m_changed, area);
    ++m_keepingMoves;
  }
  return held;
}

bool SCachedBackground::DrawnDirectly(SWindow* wnd) {
  return !wnd->IsLayeredWindow() && !wnd->IsDrawToCache() && !wnd->HasShapeRegion();
}

bool SCachedBackground::Keepable(SWindow* wnd, const std::vector<Drawn>& drawnOver) {
  if (wnd->GetWindow(GSW_FIRSTCHILD) != nullptr || !DrawnDirectly(wnd)) return false;
  const RECT rc = wnd->GetWindowRect();
  for (const Drawn& drawn : drawnOver) {
    RECT common;
    if (!drawn.kept && IntersectRect(&common, &drawn.rc, &rc)) return false;
  }
  return true;
}

RECT SCachedBackground::Classify(SWindow* wnd, bool underHeld, std::vector<Drawn>& drawnOver,
                                 bool& whole) {
  wnd->SetHeldParts(SWindow::kHeldNone);
  wnd->SetKept(false);
  const RECT rc = wnd->GetWindowRect();
  const bool visible = wnd->IsVisible(TRUE) != FALSE;
  bool free = true;  // nothing drawn before it overlaps it
  for (const Drawn& drawn : drawnOver) {
    RECT common;
    if (IntersectRect(&common, &drawn.rc, &rc)) free = false;
  }
  const BYTE parts =
      underHeld && visible && free && DrawnDirectly(wnd) ? wnd->HoldableParts() : BYTE{SWindow::kHeldNone};
  const bool held = (parts & SWindow::kHeldClient) != 0;
  RECT bounds = rc;
  const size_t before = drawnOver.size();
  if (held) wnd->SetHeldParts(SWindow::kHeldClient);
  bool childrenWhole = true;
  for (SWindow* child = wnd->GetWindow(GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(GSW_NEXTSIBLING)) {
    const RECT sub = Classify(child, held, drawnOver, childrenWhole);
    // A hidden child draws nothing, wherever it lies.
    if (child->IsVisible(TRUE)) UnionRect(&bounds, &bounds, &sub);
  }
  if (!visible) return bounds;  // shows nothing, so leaves `whole` as it is
  if (held) {
    RECT client;
    wnd->GetClientRect(&client);
    // The frame is drawn after the subtree: held only when nothing of the subtree drawn at
    // every paint reaches into it.
    bool frameFree = (parts & SWindow::kHeldFrame) != 0;
    for (size_t i = before; frameFree && i < drawnOver.size(); ++i) {
      RECT common;
      RECT inClient;
      if (IntersectRect(&common, &drawnOver[i].rc, &rc) &&
          !(IntersectRect(&inClient, &common, &client) && EqualRect(&inClient, &common))) {
        frameFree = false;
      }
    }
    if (EqualRect(&client, &rc) || frameFree) {
      BYTE heldParts = SWindow::kHeldClient | SWindow::kHeldFrame;
      if (childrenWhole) heldParts |= SWindow::kHeldSubtree;
      wnd->SetHeldParts(heldParts);
      whole = whole && childrenWhole;
    } else {
      drawnOver.push_back(Drawn{rc, false});  // the frame, drawn over its subtree every paint
      whole = false;
    }
    return bounds;
  }
  if (underHeld) {
    const bool keep = Keepable(wnd, drawnOver);
    if (keep) {
      wnd->SetKept(true);
      m_kept.Enroll(wnd);
    }
    drawnOver.push_back(Drawn{bounds, keep});
  }
  whole = false;
  return bounds;
}

bool SCachedBackground::Draw(SWindow* root) {
  const RECT rc = root->GetWindowRect();
  if (rc.right - rc.left <= 0 || rc.bottom - rc.top <= 0) return false;
  const bool resized = !EqualRect(&rc, &m_rcRoot);
  if (!RenderFactoryUtil::FitSurface(m_surface, rc, resized) || !m_kept.Fit(rc, resized)) {
    return false;
  }
  ++m_drawings;
  m_surface->ClearRect(&rc, 0);
  SPainter painter;
  root->BeforePaint(m_surface, painter);
  root->RedrawRegion(m_surface, nullptr, SWindow::PaintPass::kOnlyHeld);
  root->AfterPaint(m_surface, painter);
  return true;
}

}  // namespace SWUI
