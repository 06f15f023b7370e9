#include "core/SCachedBackground.h"

#include <memory>
#include <utility>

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
  // The paint asks for one rectangle (whole); paintsAll when that rectangle holds the root.
  const bool whole = rgn == nullptr || IsOneRectangle(rgn, rcArea);
  const RECT rcRoot = root->GetWindowRect();
  RECT covered;
  const bool paintsAll = whole && IntersectRect(&covered, &rcArea, &rcRoot) &&
                         EqualRect(&covered, &rcRoot);
  IRenderTarget* background = Prepare(root, treeStamp, paintsAll);
  if (background == nullptr) {
    target->ClearRect(&rcArea, 0);
    root->RedrawRegion(target, rgn);
    return;
  }
  target->BitBlt(&rcArea, background, rcArea.left, rcArea.top, SRCCOPY);
  m_kept.BeginPaint(whole ? rcArea : RECT{0, 0, 0, 0}, whole ? nullptr : rgn);
  m_painting = true;
  root->RedrawRegion(target, rgn, SWindow::PaintPass::kOverHeld);
  m_painting = false;
  m_kept.EndPaint();
}

IRenderTarget* SCachedBackground::Prepare(SWindow* root, UINT treeStamp, bool paintsAll) {
  if (root == nullptr) return nullptr;
  const RECT rc = root->GetWindowRect();
  if (m_valid && treeStamp == m_treeStamp && EqualRect(&rc, &m_rcRoot)) return m_surface;
  const bool sameRoot = EqualRect(&rc, &m_rcRoot) != FALSE;
  if (!sameRoot) m_store.Clear();  // nothing stored fits a root of another size
  std::vector<Drawn> drawnOver;
  bool whole = true;
  m_scanLayout.clear();
  m_scanKept.clear();
  Classify(root, true, drawnOver, whole, 0);
  const bool shownChanged = ShownChanged();
  // The tree lies as the current background was drawn for (its looks changed in place): it
  // stays, without a round through the store, which would give up the store's oldest for it.
  if (m_valid && sameRoot && m_layout == m_scanLayout) {
    std::vector<RECT> asked;
    asked.swap(m_asked);
    if (RedrawAsked(root, asked)) {
      m_treeStamp = treeStamp;
      return m_surface;
    }
    m_valid = false;
  }
  // Looked for before the current one is stored, so that the store's oldest is not given up
  // for the current one while it is the layout the tree returns to.
  std::unique_ptr<SBackgroundStore::Stored> back;
  if (sameRoot) back = m_store.Take(m_scanLayout);
  if (m_valid && sameRoot) StoreCurrent();
  m_valid = false;
  if (back != nullptr && TakeBack(root, std::move(back))) {
    m_treeStamp = treeStamp;
    m_valid = true;
    return m_surface;
  }
  // A tree whose elements only moved (a drag, an animation) paints as it would without the
  // background; it is drawn when a paint finds the tree as the last one did. One where elements
  // came or went (a page shown) has it drawn at once, at little more than the paint's cost,
  // so that it is stored when the tree leaves that layout and taken back when it returns. So
  // does a paint of the whole root of a size seen before (a new language, a new scheme): it
  // draws everything anyway, and the paint after it would draw everything again. A resize's
  // step keeps the rule: the next step finds another size.
  const bool redrawnAtSize = paintsAll && m_seen && EqualRect(&rc, &m_rcSeen);
  if (!shownChanged && !redrawnAtSize &&
      (!m_seen || treeStamp != m_seenStamp || !EqualRect(&rc, &m_rcSeen))) {
    m_seen = true;
    m_seenStamp = treeStamp;
    m_rcSeen = rc;
    return nullptr;
  }
  UseSpare();
  m_kept.Clear();
  for (SWindow* leaf : m_scanKept) m_kept.Enroll(leaf);
  if (!Draw(root)) {
    Reset();
    return nullptr;
  }
  m_layout.swap(m_scanLayout);
  SBackgroundStore::IndexHeld(m_layout, &m_heldAt);
  m_asked.clear();
  m_rcRoot = rc;
  m_treeStamp = treeStamp;
  m_valid = true;
  return m_surface;
}

bool SCachedBackground::ShownChanged() {
  bool changed = m_shown.size() != m_scanLayout.size();
  for (size_t i = 0; !changed && i < m_shown.size(); ++i) {
    changed = m_shown[i] != m_scanLayout[i].swnd;
  }
  if (!changed) return false;
  m_shown.resize(m_scanLayout.size());
  for (size_t i = 0; i < m_shown.size(); ++i) m_shown[i] = m_scanLayout[i].swnd;
  return true;
}

void SCachedBackground::StoreCurrent() {
  auto stored = std::make_unique<SBackgroundStore::Stored>();
  stored->layout.swap(m_layout);
  stored->surface = std::move(m_surface);
  std::swap(stored->kept, m_kept);
  stored->asked.swap(m_asked);
  m_heldAt.clear();
  // The background the store no longer keeps lends its surfaces to the next drawing.
  std::unique_ptr<SBackgroundStore::Stored> spare = m_store.Put(std::move(stored), m_rcRoot);
  if (spare == nullptr) return;
  m_surface = std::move(spare->surface);
  std::swap(m_kept, spare->kept);
}

void SCachedBackground::KeepSpare(SAutoRefPtr<IRenderTarget> surface, SKeptDrawing& kept) {
  if (surface == nullptr || m_spareSurface != nullptr) return;
  m_spareSurface = std::move(surface);
  std::swap(m_spareKept, kept);
}

void SCachedBackground::UseSpare() {
  if (m_surface != nullptr || m_spareSurface == nullptr) return;
  m_surface = std::move(m_spareSurface);
  std::swap(m_kept, m_spareKept);
  m_spareKept.Reset();
}

bool SCachedBackground::TakeBack(SWindow* root, std::unique_ptr<SBackgroundStore::Stored> stored) {
  // Surfaces the current background no longer needs (lent by the store, drawn for a layout
  // the tree only passed through) serve the next drawing: new ones cost their memory's
  // first touch at that drawing.
  KeepSpare(std::move(m_surface), m_kept);
  m_surface = std::move(stored->surface);
  std::swap(m_kept, stored->kept);
  m_layout.swap(stored->layout);
  m_heldAt.swap(stored->heldAt);
  m_asked.clear();
  // Without the areas drawn again it is not what the tree shows: drawn anew instead.
  return RedrawAsked(root, stored->asked);
}

bool SCachedBackground::RedrawAsked(SWindow* root, const std::vector<RECT>& asked) {
  if (asked.empty()) return true;
  SAutoRefPtr<IRegion> rgn = RenderFactoryUtil::NewRegion();
  if (rgn == nullptr) return false;
  const RECT rcRoot = root->GetWindowRect();
  for (const RECT& noted : asked) {
    RECT area;
    if (!IntersectRect(&area, &noted, &rcRoot)) continue;
    rgn->CombineRect(&area, RGN_OR);
    // What was kept over it lay over the old pixels.
    m_kept.ForgetMeeting(area);
  }
  if (rgn->IsEmpty()) return true;
  RECT box;
  rgn->GetRgnBox(&box);
  SPainter painter;
  root->BeforePaint(m_surface, painter);
  m_surface->PushClipRegion(rgn, RGN_COPY);
  m_surface->ClearRect(&box, 0);
  root->RedrawRegion(m_surface, rgn, SWindow::PaintPass::kOnlyHeld);
  m_surface->PopClip();
  root->AfterPaint(m_surface, painter);
  return true;
}

void SCachedBackground::Reset() {
  m_surface.Reset();
  m_kept.Reset();
  m_spareSurface.Reset();
  m_spareKept.Reset();
  m_store.Clear();
  m_layout.clear();
  m_heldAt.clear();
  m_asked.clear();
  m_shown.clear();
  m_valid = false;
  m_seen = false;
}

bool SCachedBackground::LookChanged(SWindow* wnd, const RECT& area) {
  m_store.LookChanged(wnd, area);
  if (wnd->IsKept()) m_kept.Forget(wnd->GetSwnd());
  // Where the background holds it as it was drawn: the element may have moved since.
  return m_valid && SBackgroundStore::NoteHeld(m_layout, m_heldAt, wnd, area, &m_asked);
}

bool SCachedBackground::KeepsThroughMove(SWindow* root, SWindow* moved, const RECT& before,
                                         UINT treeStamp) {
  // Its drawing kept at the old place is not what it draws at the new one. Hidden (its page
  // left, laid out again), the record stays with the layout it was kept in: it is copied back
  // only where the leaf lies as recorded, and shown again anywhere else it is forgotten.
  if (moved->IsKept() && moved->IsVisible(TRUE)) m_kept.Forget(moved->GetSwnd());
  if (!m_valid || treeStamp != m_treeStamp || !moved->IsVisible(TRUE)) return true;
  const bool leaf = moved->GetWindow(GSW_FIRSTCHILD) == nullptr;
  if (!leaf || moved->GetHeldParts() != SWindow::kHeldNone) return false;
  if (!SoundWhereItLies(root, moved)) return false;
  if (moved->IsKept()) m_kept.Moved(before);
  return true;
}

bool SCachedBackground::KeepsThroughShowOrHide(SWindow* root, SWindow* wnd, UINT treeStamp) {
  // Shown, a record of it is of another time (the leaf lies in this background's layout only
  // now). Hidden, its record stays: a page hidden takes its leaves' records into the store
  // with its background, to be copied back when the page shows again. What changes beneath
  // it meanwhile says so (a held element's look, a kept leaf's, the background drawn again)
  // and forgets it, and in this layout its hidden state differs from the one recorded.
  if (wnd->IsKept() && wnd->IsVisible(TRUE)) m_kept.Forget(wnd->GetSwnd());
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
                                 bool& whole, UINT depth) {
  wnd->SetHeldParts(SWindow::kHeldNone);
  wnd->SetKept(false);
  const RECT rc = wnd->GetWindowRect();
  const bool visible = wnd->IsVisible(TRUE) != FALSE;
  // A hidden subtree draws nothing and lies over nothing; its marks are read by no paint. Its
  // elements are not walked: the pages not shown hold most of a window's elements.
  if (!visible) return RECT{0, 0, 0, 0};
  const size_t placed = m_scanLayout.size();
  RECT client;
  wnd->GetClientRect(&client);
  m_scanLayout.push_back(
      SBackgroundStore::Placed{wnd->GetSwnd(), depth, rc, client, SWindow::kHeldNone, false});
  bool free = true;  // nothing drawn before it overlaps it
  for (const Drawn& drawn : drawnOver) {
    RECT common;
    if (IntersectRect(&common, &drawn.rc, &rc)) free = false;
  }
  const BYTE parts =
      underHeld && free && DrawnDirectly(wnd) ? wnd->HoldableParts() : BYTE{SWindow::kHeldNone};
  const bool held = (parts & SWindow::kHeldClient) != 0;
  RECT bounds = rc;
  const size_t before = drawnOver.size();
  if (held) wnd->SetHeldParts(SWindow::kHeldClient);
  bool childrenWhole = true;
  for (SWindow* child = wnd->GetWindow(GSW_FIRSTCHILD); child != nullptr;
       child = child->GetWindow(GSW_NEXTSIBLING)) {
    const RECT sub = Classify(child, held, drawnOver, childrenWhole, depth + 1);
    UnionRect(&bounds, &bounds, &sub);
  }
  if (held) {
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
      m_scanLayout[placed].held = heldParts;
      whole = whole && childrenWhole;
    } else {
      m_scanLayout[placed].held = SWindow::kHeldClient;
      drawnOver.push_back(Drawn{rc, false});  // the frame, drawn over its subtree every paint
      whole = false;
    }
    return bounds;
  }
  if (underHeld) {
    const bool keep = Keepable(wnd, drawnOver);
    if (keep) {
      wnd->SetKept(true);
      m_scanLayout[placed].kept = true;
      m_scanKept.push_back(wnd);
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
