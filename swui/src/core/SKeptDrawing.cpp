/*
 * Keeps copies of leaf windows' drawn pixels in a surface, so that a later paint can copy a leaf
 * back instead of drawing it again. Fit sizes the surface, and Enroll registers a leaf without a
 * usable copy. BeginPaint takes the area being painted and decides which records may copy. During
 * the paint, Copy is tried for each leaf and always fills a Look; a leaf it does not copy is
 * drawn, and that Look is handed to Drawn, which stores the pixels when the whole leaf was
 * painted. Forget and ForgetMeeting drop copies, and the m_forgets counter keeps a Look taken
 * before a Forget from being stored.
 */
#include "core/SKeptDrawing.h"

#include "RenderFactoryUtil.h"
#include "core/SWindow.h"

namespace SWUI {

namespace {

// True only when the rectangles share area: {0,0,10,10} and {10,0,20,10} only touch, so they do
// not meet.
bool Meets(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != FALSE;
}

}  // namespace

bool SKeptDrawing::Fit(const RECT& rcRoot, bool resized) {
  return RenderFactoryUtil::FitSurface(m_surface, rcRoot, resized);
}

void SKeptDrawing::Enroll(SWindow* leaf) {
  // Creates the record if it is missing; the leaf has no copy until Drawn stores a whole one.
  Record& record = m_records[leaf->GetSwnd()];
  record.look.shown = leaf->GetVisibleRect();
  record.kept = false;
}

void SKeptDrawing::Reset() {
  m_surface.Reset();
  m_painted.Reset();
  m_records.clear();
  m_fresh.clear();
  m_moved.clear();
}

// With no painted region, only the whole rectangle counts as painted in PaintedWhole.
void SKeptDrawing::BeginPaint(const RECT& whole, IRegion* painted) {
  m_whole = whole;
  m_painted = painted;
  m_fresh.clear();
  DecideCopies();
}

void SKeptDrawing::DecideCopies() {
  // Where something is drawn anew: a leaf whose record does not stand (forgotten, its state or
  // focus changed unsaid, gone), over what it shows now and where its old pixels lie.
  std::vector<RECT> anew;
  // Takes the rectangles collected in m_moved and leaves m_moved empty for the next paint.
  anew.swap(m_moved);
  for (auto it = m_records.begin(); it != m_records.end();) {
    Record& record = it->second;
    SWindow* leaf = SWindow::GetSwndFromHandle(it->first);
    // The handle no longer gives a window, so its record is dropped.
    if (leaf == nullptr) {
      it = m_records.erase(it);
      continue;
    }
    // The hover bit is masked out, so a change of hover alone keeps the copy usable.
    if (record.kept && ((leaf->GetState() & ~DWORD(WndState_Hover)) != record.look.state ||
                        (leaf->IsFocused() != FALSE) != record.look.focused)) {
      record.kept = false;
    }
    record.copies = record.kept;
    if (!record.kept) {
      anew.push_back(record.look.shown);
      if (!IsRectEmpty(&record.written)) anew.push_back(record.written);
      // And where it shows now: a leaf moved since its record was made is drawn anew at its
      // new place, over kept leaves whose copies there would hold other leaves' pixels.
      anew.push_back(leaf->GetVisibleRect());
    }
    ++it;
  }
  // Through overlaps: a kept leaf that meets anything drawn anew is drawn anew too.
  for (bool grew = !anew.empty(); grew;) {
    grew = false;
    for (auto& entry : m_records) {
      Record& record = entry.second;
      if (!record.copies) continue;
      for (const RECT& rc : anew) {
        if (!Meets(rc, record.look.shown)) continue;
        record.copies = false;
        // The break right after the push_back is needed: the append can reallocate anew while the
        // inner loop walks it. The outer loop runs until a pass turns no copy off, and each record
        // can be turned off only once, so it ends.
        anew.push_back(record.look.shown);
        grew = true;
        break;
      }
    }
  }
}

// m_fresh holds what this paint drew anew; a copy laid over it would cover those pixels.
bool SKeptDrawing::UnderFresh(const RECT& shown) const {
  for (const RECT& fresh : m_fresh) {
    if (Meets(fresh, shown)) return true;
  }
  return false;
}

SKeptDrawing::Look SKeptDrawing::LookOf(SWindow* leaf, IRenderTarget* pRT) {
  Look look;
  look.shown = leaf->GetVisibleRect();
  look.state = leaf->GetState() & ~DWORD(WndState_Hover);
  look.focused = leaf->IsFocused() != FALSE;
  // The target's current font and text colour are part of the look, because the same leaf drawn
  // with another font or colour would differ.
  look.font = pRT->GetCurrentObject(OT_FONT);
  look.textColor = pRT->GetTextColor();
  return look;
}

bool SKeptDrawing::Copy(SWindow* leaf, IRenderTarget* pRT, Look* look) {
  *look = LookOf(leaf, pRT);
  look->forgets = m_forgets;
  // The look is filled even when this returns false, so the caller can pass it to Drawn after
  // drawing.
  if (m_surface == nullptr || IsRectEmpty(&look->shown)) return false;
  const auto found = m_records.find(leaf->GetSwnd());
  if (found == m_records.end() || !found->second.copies) return false;
  const Look& kept = found->second.look;
  if (!EqualRect(&kept.shown, &look->shown) || kept.state != look->state ||
      kept.focused != look->focused || kept.font != look->font ||
      kept.textColor != look->textColor || UnderFresh(look->shown)) {
    return false;
  }
  // The surface is in the same coordinates as the target, so source and destination share the
  // origin.
  pRT->BitBlt(&look->shown, m_surface, look->shown.left, look->shown.top, SRCCOPY);
  return true;
}

void SKeptDrawing::Drawn(SWindow* leaf, IRenderTarget* pRT, const Look& look) {
  RECT painted;
  // The clip box bounds what this paint touched of the leaf, and that part becomes fresh.
  pRT->GetClipBox(&painted);
  RECT fresh;
  if (IntersectRect(&fresh, &painted, &look.shown)) m_fresh.push_back(fresh);
  Record& record = m_records[leaf->GetSwnd()];
  record.copies = false;
  // The pixels are stored only when nothing was forgotten since the look was taken and the whole
  // shown rectangle lay in the paint; otherwise the target could hold stale pixels.
  const bool whole = m_surface != nullptr && !IsRectEmpty(&look.shown) &&
                     look.forgets == m_forgets && PaintedWhole(look.shown);
  if (!whole) {
    // What the surface holds of it stays where it was written.
    record.kept = false;
    return;
  }
  m_surface->BitBlt(&look.shown, pRT, look.shown.left, look.shown.top, SRCCOPY);
  record.look = look;
  record.written = look.shown;
  record.kept = true;
}

// Example: with rc {0,0,10,10} outside m_whole and a painted region of {0,0,10,5}, the remainder
// {0,5,10,10} is not empty, so the result is false.
bool SKeptDrawing::PaintedWhole(const RECT& rc) {
  RECT within;
  if (IntersectRect(&within, &rc, &m_whole) && EqualRect(&within, &rc)) return true;
  if (m_painted == nullptr) return false;
  // The region is made on first use and reused after that.
  if (m_rest == nullptr) m_rest = RenderFactoryUtil::NewRegion();
  if (m_rest == nullptr) return false;
  m_rest->CombineRect(&rc, RGN_COPY);
  m_rest->CombineRgn(m_painted, RGN_DIFF);
  return m_rest->IsEmpty() != FALSE;
}

void SKeptDrawing::Forget(SwndHandle swnd) {
  // The counter rises even when the handle has no record, so every Look taken before this call is
  // refused by Drawn.
  ++m_forgets;
  const auto found = m_records.find(swnd);
  if (found != m_records.end()) found->second.kept = false;
}

void SKeptDrawing::ForgetMeeting(const RECT& area) {
  for (auto& entry : m_records) {
    Record& record = entry.second;
    // Both where the leaf shows and where its pixels were last written are checked.
    if (Meets(record.look.shown, area) || Meets(record.written, area)) record.kept = false;
  }
}

}  // namespace SWUI
