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
  if (m_valid && treeStamp == m_treeStamp && EqualRect(&rc, &m_rcRoot)) return m_surface;
  m_valid = false;
  // A tree still changing (a first paint, a page shown, an animation) paints as it would
  // without the background; it is drawn when a paint finds the tree as the last one did.
  if (!m_seen || treeStamp != m_seenStamp || !EqualRect(&rc, &m_rcSeen)) {
    m_seen = true;
    m_seenStamp = treeStamp;
    m_rcSeen = rc;
    return nullptr;
  }
  std::vector<Drawn> drawnOver;
  bool whole = true;
  m_kept.Clear();
  Classify(root, true, drawnOver, whole);
  if (!Draw(root)) {
    Reset();
    return nullptr;
  }
  m_rcRoot = rc;
  m_treeStamp = treeStamp;
  m_valid = true;
  return m_surface;
}

void SCachedBackground::Reset() {
  m_surface.Reset();
  m_kept.Reset();
  m_valid = false;
  m_seen = false;
}

bool SCachedBackground::LookChanged(SWindow* wnd, const RECT& area) {
  const BYTE parts = wnd->GetHeldParts();
  if (wnd->IsKept()) m_kept.Forget(wnd->GetSwnd());
  if (!m_valid) return false;
  const RECT rc = wnd->GetWindowRect();
  RECT client;
  wnd->GetClientRect(&client);
  RECT common;
  if ((parts & SWindow::kHeldClient) && IntersectRect(&common, &area, &client)) return true;
  // The frame: what of the area lies in the window rectangle but not in the client.
  RECT inClient;
  return (parts & SWindow::kHeldFrame) && IntersectRect(&common, &area, &rc) &&
         !(IntersectRect(&inClient, &common, &client) && EqualRect(&inClient, &common));
}

bool SCachedBackground::KeepsThroughMove(SWindow* root, SWindow* moved, const RECT& before,
                                         UINT treeStamp) {
  if (!m_valid || treeStamp != m_treeStamp || !moved->IsVisible(TRUE)) return true;
  const bool leaf = moved->GetWindow(GSW_FIRSTCHILD) == nullptr;
  if (!leaf || moved->GetHeldParts() != SWindow::kHeldNone) return false;
  if (!SoundWhereItLies(root, moved)) return false;
  if (moved->IsKept()) m_kept.Moved(before);
  return true;
}

bool SCachedBackground::KeepsThroughShowOrHide(SWindow* root, SWindow* wnd, UINT treeStamp) {
  if (!m_valid || treeStamp != m_treeStamp) return true;
  const bool leaf = wnd->GetWindow(GSW_FIRSTCHILD) == nullptr;
  if (!leaf || wnd->GetHeldParts() != SWindow::kHeldNone) return false;
  if (!wnd->IsVisible(TRUE)) {
    if (wnd->IsKept()) m_kept.Moved(wnd->GetWindowRect());
    return true;
  }
  // Classified while hidden: a parent may hold all it shows, and a paint skip its subtree.
  for (SWindow* p = wnd->GetParent(); p != nullptr; p = p->GetParent()) {
    if (p->GetHeldParts() & SWindow::kHeldSubtree) return false;
  }
  return SoundWhereItLies(root, wnd);
}

bool SCachedBackground::SoundWhereItLies(SWindow* root, SWindow* leaf) {
  MoveCheck check = {leaf, leaf->GetWindowRect(), leaf->IsKept(), false};
  return SoundAfterMove(root, check) && check.passed;
}

bool SCachedBackground::SoundAfterMove(SWindow* wnd, MoveCheck& check) {
  if (!wnd->IsVisible(TRUE)) return true;
  if (wnd == check.moved) {
    check.passed = true;
    return true;
  }
  if (!SoundBeside(wnd, true, check)) return false;
  for (SWindow* child = wnd->GetWindow(GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(GSW_NEXTSIBLING)) {
    if (!SoundAfterMove(child, check)) return false;
  }
  return SoundBeside(wnd, false, check);
}

bool SCachedBackground::SoundBeside(SWindow* wnd, bool client, const MoveCheck& check) {
  const RECT rc = wnd->GetWindowRect();
  RECT inner;
  wnd->GetClientRect(&inner);
  RECT common;
  if (!IntersectRect(&common, &rc, &check.rc)) return true;
  if (!client) {
    // The frame: what of the meeting lies outside the client (none when there is no frame).
    RECT inClient;
    if (IntersectRect(&inClient, &common, &inner) && EqualRect(&inClient, &common)) return true;
  }
  const BYTE part = client ? SWindow::kHeldClient : SWindow::kHeldFrame;
  const bool held = (wnd->GetHeldParts() & part) != 0;
  if (check.passed) return !held && (check.kept || !wnd->IsKept());
  // Beneath a kept leaf lie only the background and other kept leaves.
  return !check.kept || held || wnd->IsKept();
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
    UnionRect(&bounds, &bounds, &sub);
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
