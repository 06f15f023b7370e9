// SWindow: painting, invalidation, borrowed render targets, the cache and the layer.
#include <cwchar>

#include "RenderFactoryUtil.h"
#include "control/SScopedPen.h"
#include "core/EventSwndSize.h"
#include "core/SKeptDrawing.h"
#include "core/SLog.h"
#include "core/SWindow.h"

namespace SWUI {

namespace {

constexpr UINT kZorderEnd = 0xFFFFFFFF;
// The widest and highest surface an element's cache or layer may have. A rectangle that
// still holds a layout sentinel (an edge no rule resolved) is far beyond it, so no gigantic
// surface is ever attempted for it.
constexpr LONG kMaxSurfaceExtent = 0x7FFF;

// The focus frame: a white line under black dots (0xAABBGGRR).
struct FocusTone {
  int style;
  COLORREF color;
};
constexpr FocusTone kFocusTones[] = {{PS_SOLID, 0xFFFFFFFF}, {PS_DOT, 0xFF000000}};

bool SurfaceFits(const RECT& rc) {
  const LONG width = rc.right - rc.left;
  const LONG height = rc.bottom - rc.top;
  return width > 0 && height > 0 && width <= kMaxSurfaceExtent && height <= kMaxSurfaceExtent;
}

bool IsMarginEmpty(const RECT& margin) {
  return margin.left == 0 && margin.top == 0 && margin.right == 0 && margin.bottom == 0;
}

}  // namespace

// ---- the painting pass -------------------------------------------------------------------

void SWindow::RedrawRegion(IRenderTarget* pRT, IRegion* pRgn, PaintPass pass) {
  PaintRegionRange(pRT, pRgn, 0, kZorderEnd, pass);
}

void SWindow::PaintRegionRange(IRenderTarget* pRT, IRegion* pRgn, UINT iZorderBegin,
                               UINT iZorderEnd, PaintPass pass) {
  if (m_dwState & WndState_Invisible) return;
  // The cached background holds elements only under held parents.
  if (pass == PaintPass::kOnlyHeld && m_heldParts == kHeldNone) return;
  if (pass == PaintPass::kOverHeld && (m_heldParts & kHeldSubtree)) return;
  const bool inRange = iZorderBegin <= m_uZorder && m_uZorder < iZorderEnd;
  SKeptDrawing* kept = nullptr;
  SKeptDrawing::Look keptLook;
  if (pass == PaintPass::kOverHeld && inRange && m_bKept && m_pContainer != nullptr) {
    kept = m_pContainer->GetKeptDrawing();
    if (kept != nullptr && kept->Copy(this, pRT, &keptLook)) return;
  }
  RECT rcClient;
  GetClientRect(&rcClient);
  const bool hasRgn = pRgn != nullptr && !pRgn->IsEmpty();
  RECT rcArea = m_rcWindow;
  if (hasRgn) pRgn->GetRgnBox(&rcArea);
  RECT rcUnion;
  UnionRect(&rcUnion, &rcClient, &rcArea);
  const bool clientOnly = EqualRect(&rcUnion, &rcClient) != FALSE;

  IRenderTarget* pRTOuter = nullptr;
  bool layerClip = false;
  if (IsLayeredWindow()) {
    IRenderTarget* layer = GetLayerRenderTarget();
    if (layer == nullptr) return;  // a rectangle no layer can cover: nothing to show
    if (layer != pRT) {
      layer->SelectObject(pRT->GetCurrentObject(OT_FONT), nullptr);
      layer->SetTextColor(pRT->GetTextColor());
      if (hasRgn) {
        layer->PushClipRegion(pRgn, RGN_COPY);
        layerClip = true;
      }
      layer->ClearRect(&m_rcWindow, 0);
      pRTOuter = pRT;
      pRT = layer;
    }
  }
  if (m_shapeRgn != nullptr) {
    m_shapeRgn->Offset(POINT{m_rcWindow.left, m_rcWindow.top});
    pRT->PushClipRegion(m_shapeRgn, RGN_AND);
    m_shapeRgn->Offset(POINT{-m_rcWindow.left, -m_rcWindow.top});
  }
  const BOOL clipClient = IsClipClient();
  if (clipClient) pRT->PushClipRect(&rcClient, RGN_AND);

  if (inRange && DrawsPart(pass, kHeldClient) && (!hasRgn || pRgn->RectInRegion(&rcClient))) {
    PaintOwnPart(pRT, true);
  }

  SPainter painter;
  BeforePaint(pRT, painter);
  for (SWindow* child = m_pFirstChild; child != nullptr && child->m_uZorder < iZorderEnd;
       child = child->m_pNextSibling) {
    // Nothing of a subtree wholly outside the area would show: an element paints its client
    // and frame only where they meet the region.
    RECT touched;
    if (hasRgn && child->m_bSubtreeKnown &&
        !IntersectRect(&touched, &child->m_rcSubtree, &rcArea)) {
      continue;
    }
    bool paint = child->m_uZorder >= iZorderBegin;
    if (!paint && child->m_pNextSibling != nullptr) {
      paint = child->m_pNextSibling->m_uZorder > iZorderBegin;
    } else if (!paint) {
      // The last child: its subtree reaches as far as its deepest last descendant.
      const SWindow* deepest = child;
      while (deepest->m_pLastChild != nullptr) deepest = deepest->m_pLastChild;
      paint = deepest->m_uZorder >= iZorderBegin;
    }
    if (paint) child->PaintRegionRange(pRT, pRgn, iZorderBegin, iZorderEnd, pass);
  }
  AfterPaint(pRT, painter);

  if (clipClient) pRT->PopClip();
  if (m_shapeRgn != nullptr) pRT->PopClip();
  if (inRange && !clientOnly && DrawsPart(pass, kHeldFrame) &&
      (!hasRgn || pRgn->RectInRegion(&m_rcWindow))) {
    PaintOwnPart(pRT, false);
  }
  if (pRTOuter != nullptr) {
    if (layerClip) pRT->PopClip();
    pRTOuter->AlphaBlend(&m_rcWindow, pRT, &m_rcWindow, m_style.GetAlpha());
    pRTOuter->SelectObject(pRT->GetCurrentObject(OT_FONT), nullptr);
    pRT = pRTOuter;
  }
  if (kept != nullptr) kept->Drawn(this, pRT, keptLook);
}

void SWindow::PaintOwnPart(IRenderTarget* pRT, bool client) {
  // An element draws inside its window rectangle: what it would draw beyond it is cut off on
  // every path, so a repaint of its rectangle always covers all it drew.
  RECT box;
  pRT->GetClipBox(&box);
  RECT within;
  const bool clip = !(IntersectRect(&within, &box, &m_rcWindow) && EqualRect(&within, &box));
  if (clip) pRT->PushClipRect(&m_rcWindow, RGN_AND);
  if (client) {
    PaintClient(pRT);
  } else {
    PaintNonClient(pRT);
  }
  if (clip) pRT->PopClip();
}

RECT SWindow::GetVisibleRect() const {
  RECT shown = m_rcWindow;
  for (const SWindow* p = m_pParent; p != nullptr; p = p->m_pParent) {
    if (p->m_pParent == nullptr) {
      IntersectRect(&shown, &shown, &p->m_rcWindow);
    } else if (p->IsClipClient()) {
      RECT client;
      p->GetClientRect(&client);
      IntersectRect(&shown, &shown, &client);
    }
  }
  return shown;
}

bool SWindow::DrawsPart(PaintPass pass, HeldPart part) const {
  const bool cached = (m_heldParts & part) != 0;
  if (pass == PaintPass::kOnlyHeld) return cached;
  if (pass == PaintPass::kOverHeld) return !cached;
  return true;
}

BYTE SWindow::HoldableAs(LPCWSTR className, BYTE parts) const {
  // A subclass may draw from more than its class shows: never held for its base's sake. (The
  // focus needs no exception: it comes and goes through the element's repaint request.)
  return std::wcscmp(GetObjectClass(), className) == 0 ? parts : BYTE{kHeldNone};
}

BYTE SWindow::HoldableParts() const { return HoldableAs(SWindow::ClassName(), kHeldWhole); }

void SWindow::PaintClient(IRenderTarget* pRT) {
  if (!IsDrawToCache()) {
    SSendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(pRT));
    SSendMessage(WM_PAINT, reinterpret_cast<WPARAM>(pRT));
    return;
  }
  if (m_cacheRT == nullptr) return;
  IRenderObj* const font = pRT->GetCurrentObject(OT_FONT);
  const COLORREF textColor = pRT->GetTextColor();
  if ((m_dwFlags & SWF_CACHEDIRTY) || font != m_cacheFont || textColor != m_cacheTextColor) {
    IRenderTarget* cache = m_cacheRT;
    cache->ClearRect(&m_rcWindow, 0);
    SAutoRefPtr<IRenderObj> oldFont;
    IRenderObj* old = nullptr;
    cache->SelectObject(font, &old);
    oldFont.Attach(old);
    const COLORREF oldColor = cache->SetTextColor(textColor);
    m_cacheFont = font;
    m_cacheTextColor = textColor;
    SSendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(cache));
    SSendMessage(WM_PAINT, reinterpret_cast<WPARAM>(cache));
    cache->SelectObject(oldFont, nullptr);
    cache->SetTextColor(oldColor);
    m_dwFlags &= ~SWF_CACHEDIRTY;
  }
  // The client only: the frame in the cache is blended by PaintNonClient, once.
  RECT rcClip;
  pRT->GetClipBox(&rcClip);
  const RECT client = GetClientRect();
  if (IntersectRect(&rcClip, &rcClip, &client)) {
    pRT->AlphaBlend(&rcClip, m_cacheRT, &rcClip, IsLayeredWindow() ? 0xFF : m_style.GetAlpha());
  }
}

void SWindow::PaintNonClient(IRenderTarget* pRT) {
  RECT rcClient;
  GetClientRect(&rcClient);
  if (EqualRect(&rcClient, &m_rcWindow)) return;
  if (IsDrawToCache()) {
    if (m_cacheRT == nullptr) return;
    // Drawn anew over a cleared frame at every paint: what the frame draws translucent must
    // not pile up in the cache.
    int cleared = 0;
    m_cacheRT->SaveClip(&cleared);
    m_cacheRT->ExcludeClipRect(&rcClient);
    m_cacheRT->ClearRect(&m_rcWindow, 0);
    m_cacheRT->RestoreClip(cleared);
    SSendMessage(WM_NCPAINT, reinterpret_cast<WPARAM>(m_cacheRT.Get()));
    int saved = 0;
    pRT->SaveClip(&saved);
    pRT->ExcludeClipRect(&rcClient);
    if (m_shapeRgn != nullptr) {
      m_shapeRgn->Offset(POINT{m_rcWindow.left, m_rcWindow.top});
      pRT->PushClipRegion(m_shapeRgn, RGN_AND);
      m_shapeRgn->Offset(POINT{-m_rcWindow.left, -m_rcWindow.top});
    }
    pRT->AlphaBlend(&m_rcWindow, m_cacheRT, &m_rcWindow,
                    IsLayeredWindow() ? 0xFF : m_style.GetAlpha());
    pRT->RestoreClip(saved);
    return;
  }
  if (m_shapeRgn != nullptr) {
    m_shapeRgn->Offset(POINT{m_rcWindow.left, m_rcWindow.top});
    pRT->PushClipRegion(m_shapeRgn, RGN_AND);
    m_shapeRgn->Offset(POINT{-m_rcWindow.left, -m_rcWindow.top});
  }
  SSendMessage(WM_NCPAINT, reinterpret_cast<WPARAM>(pRT));
  if (m_shapeRgn != nullptr) pRT->PopClip();
}

void SWindow::BeforePaintEx(IRenderTarget* pRT) {
  if (m_pParent != nullptr) m_pParent->BeforePaintEx(pRT);
  SPainter painter;
  BeforePaint(pRT, painter);
}

void SWindow::BeforePaint(IRenderTarget* pRT, SPainter& painter) {
  SelectStateStyle(pRT, GetStateIndex(), painter);
}

void SWindow::SelectStateStyle(IRenderTarget* pRT, int state, SPainter& painter) const {
  if (IFont* font = m_style.GetTextFont(state)) {
    IRenderObj* old = nullptr;
    pRT->SelectObject(font, &old);
    painter.oldFont.Attach(old);
  }
  const COLORREF color = m_style.GetTextColor(state);
  if (color != CR_INVALID) painter.oldTextColor = pRT->SetTextColor(color);
}

void SWindow::AfterPaint(IRenderTarget* pRT, SPainter& painter) {
  if (painter.oldFont != nullptr) pRT->SelectObject(painter.oldFont, nullptr);
  if (painter.oldTextColor != CR_INVALID) pRT->SetTextColor(painter.oldTextColor);
}

// ---- the default handlers ----------------------------------------------------------------

BOOL SWindow::OnEraseBkgnd(IRenderTarget* pRT) {
  RECT rc;
  GetClientRect(&rc);
  if (m_pBgSkin != nullptr) {
    int state = GetStateIndex();
    if (state >= m_pBgSkin->GetStates()) state = 0;
    m_pBgSkin->Draw(pRT, &rc, state);
  } else if (m_style.GetBkgndColor() != CR_INVALID) {
    pRT->FillSolidRect(&rc, m_style.GetBkgndColor());
  }
  return TRUE;
}

void SWindow::OnPaint(IRenderTarget* pRT) {
  SPainter painter;
  BeforePaint(pRT, painter);
  RECT rc;
  GetTextRect(&rc);
  const SStringW text = GetWindowText(FALSE);
  DrawText(pRT, text, text.GetLength(), &rc, GetTextAlign());
  if (IsFocused()) DrawFocus(pRT);
  AfterPaint(pRT, painter);
}

void SWindow::OnNcPaint(IRenderTarget* pRT) {
  if (!IsVisible(TRUE)) return;
  RECT margin;
  m_style.GetMargin(&margin);
  if (IsMarginEmpty(margin)) return;
  RECT rcClient;
  GetClientRect(&rcClient);
  int saved = 0;
  pRT->SaveClip(&saved);
  pRT->ExcludeClipRect(&rcClient);
  if (m_pNcSkin != nullptr) {
    int state = (m_dwState & WndState_Hover) ? 1 : 0;
    if (state >= m_pNcSkin->GetStates()) state = 0;
    m_pNcSkin->Draw(pRT, &m_rcWindow, state);
  } else if (m_style.GetBorderColor() != CR_INVALID) {
    pRT->FillSolidRect(&m_rcWindow, m_style.GetBorderColor());
  }
  pRT->RestoreClip(saved);
}

void SWindow::DrawText(IRenderTarget* pRT, LPCWSTR pszBuf, int cchText, LPRECT pRect,
                       UINT uFormat) {
  pRT->DrawText(pszBuf, cchText, pRect, uFormat);
}

void SWindow::DrawFocus(IRenderTarget* pRT) {
  if (!IsFocusable() || !(m_dwFlags & SWF_DRAWFOCUSRECT)) return;
  RECT rc;
  GetTextRect(&rc);
  // The frame goes round the text in the room the padding leaves beside it: drawn inside the
  // text's own rectangle it ran through a left-aligned text's first letter.
  RECT padding;
  m_style.GetPadding(&padding);
  rc.left -= padding.left;
  rc.top -= padding.top;
  rc.right += padding.right;
  rc.bottom += padding.bottom;
  DrawDefFocusRect(pRT, rc);
}

void SWindow::DrawDefFocusRect(IRenderTarget* pRT, const RECT& rcFocus) {
  // Until the keyboard is used, the host hides focus rectangles.
  HWND host = ContainerHostHwnd();
  if (host != nullptr && (::SendMessageW(host, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS)) return;
  RECT rc = rcFocus;
  InflateRect(&rc, -2, -2);
  // Black dots between white ones: on any fill one of the two stands out by 4.5:1 at least,
  // so the frame shows on a chosen (dark blue) button as on a light field.
  for (const FocusTone& tone : kFocusTones) {
    SScopedPen pen(pRT, tone.style, tone.color, 1);
    if (!pen) return;
    pRT->DrawRectangle(&rc);
  }
}

BOOL SWindow::IsDrawToCache() const {
  if (m_dwFlags & SWF_CACHE) return TRUE;
  return !IsLayeredWindow() && m_style.GetAlpha() < 0xFF;
}

// ---- invalidation ------------------------------------------------------------------------

void SWindow::InvalidateRect(const RECT& rect, BOOL bFromThis) {
  if (bFromThis) LookChanged(rect);
  AskRepaint(rect, bFromThis);
}

void SWindow::AskRepaint(const RECT& rect, BOOL bFromThis) {
  if (m_dwState & WndState_Invisible) return;
  // The element draws only inside its window rectangle, and its children wherever their own
  // rectangles reach unless it clips them; a child's area is cut only by a clipping parent
  // (and nothing shows beyond the root).
  RECT rc = rect;
  if (bFromThis || m_pParent == nullptr) {
    const RECT drawn = bFromThis ? GetDrawnBounds() : m_rcWindow;
    if (!IntersectRect(&rc, &rect, &drawn)) return;
  } else if (IsClipClient()) {
    const RECT client = GetClientRect();
    if (!IntersectRect(&rc, &rect, &client)) return;
  }
  // Whatever lies below shows through or around it: the host repaints the area as a whole,
  // from what lies lowest.
  if (m_pParent != nullptr) {
    m_pParent->InvalidateRect(rc, FALSE);
  } else if (m_pContainer != nullptr) {
    m_pContainer->OnRedraw(rc);
  }
}

RECT SWindow::GetDrawnBounds() const {
  if (m_pFirstChild == nullptr || IsClipClient()) return m_rcWindow;
  RECT bounds = m_rcWindow;
  if (m_bSubtreeKnown) {
    UnionRect(&bounds, &bounds, &m_rcSubtree);
    return bounds;
  }
  for (const SWindow* child = m_pFirstChild; child != nullptr; child = child->m_pNextSibling) {
    const RECT inner = child->GetDrawnBounds();
    UnionRect(&bounds, &bounds, &inner);
  }
  return bounds;
}

void SWindow::InvalidateDrawn() { InvalidateRect(GetDrawnBounds()); }

void SWindow::RepaintDrawn() {
  m_dwFlags |= SWF_CACHEDIRTY;
  AskRepaint(GetDrawnBounds(), TRUE);
}

void SWindow::RepaintMoved() {
  m_dwFlags |= SWF_CACHEDIRTY;
  AskRepaint(m_rcWindow, TRUE);
}

void SWindow::LookChanged(const RECT& area) {
  m_dwFlags |= SWF_CACHEDIRTY;
  // Also when the host's background neither holds nor keeps it now: one it stored for another
  // layout may.
  if (m_pContainer != nullptr) m_pContainer->OnLookChanged(this, area);
}

void SWindow::InvalidateRect(LPCRECT lprect) {
  InvalidateRect(lprect != nullptr ? *lprect : m_rcWindow);
}

void SWindow::Invalidate() { InvalidateRect(GetClientRect()); }

void SWindow::UpdateWindow() {
  if (m_pContainer != nullptr) m_pContainer->UpdateWindow();
}

// ---- borrowed render targets -------------------------------------------------------------

IRenderTarget* SWindow::GetRenderTarget(LPCRECT pRc, DWORD gdcFlags, BOOL bClientRT) {
  if (m_paintRecord != nullptr) {
    // A second borrow would lose the first record.
    SLog::Write(LOG_LEVEL_WARN, "swui", __FILE__, __LINE__, "SWUI::SWindow::GetRenderTarget",
                "GetRenderTarget refused: the element's render target is still borrowed");
    return nullptr;
  }
  if (m_pContainer == nullptr) return nullptr;
  RECT rc = bClientRT ? GetClientRect() : m_rcWindow;
  if (pRc != nullptr) IntersectRect(&rc, &rc, pRc);
  // What shows of an element is what a paint draws of it, never drawing of its own: a drawing
  // at once is a repaint request of the area, painted when the target goes back.
  if (gdcFlags != GRT_NODRAW) InvalidateRect(rc);
  IRenderTarget* pRT = m_pContainer->OnGetRenderTarget(rc, gdcFlags);
  if (pRT == nullptr) return nullptr;
  m_paintRecord.reset(new PaintRecord{rc, gdcFlags, pRT});
  BeforePaintEx(pRT);
  return pRT;
}

void SWindow::ReleaseRenderTarget(IRenderTarget* pRT) {
  if (m_paintRecord == nullptr || m_paintRecord->pRT != pRT) return;
  const std::unique_ptr<PaintRecord> record = std::move(m_paintRecord);
  if (m_pContainer != nullptr) {
    m_pContainer->OnReleaseRenderTarget(pRT, record->rcBox, record->gdcFlags);
  } else {
    pRT->Release();
  }
}

void SWindow::PaintFromRoot(IRenderTarget* pRT, LPCRECT pRc, SWindow* pFrom, UINT iBegin, UINT iEnd,
                            bool bClear) {
  RECT rc = m_rcWindow;
  if (pRc != nullptr) IntersectRect(&rc, &rc, pRc);
  pRT->PushClipRect(&rc, RGN_AND);
  if (bClear) pRT->ClearRect(&rc, 0);
  SAutoRefPtr<IRegion> rgn = RenderFactoryUtil::NewRegion();
  if (rgn != nullptr) rgn->CombineRect(&rc, RGN_COPY);
  pFrom->BeforePaintEx(pRT);
  pFrom->PaintRegionRange(pRT, rgn, iBegin, iEnd);
  pRT->PopClip();
}

// The tree is numbered before the element's own number is read: an element inserted since
// the last numbering (a page switch's slider) would otherwise paint from a stale place.
void SWindow::PaintBackground(IRenderTarget* pRT, LPCRECT pRc) {
  if (m_pContainer != nullptr) m_pContainer->BuildWndTreeZorder();
  PaintFromRoot(pRT, pRc, GetTopLevelParent(), 0, m_uZorder, true);
}

void SWindow::PaintForeground(IRenderTarget* pRT, LPCRECT pRc) {
  if (m_pContainer != nullptr) m_pContainer->BuildWndTreeZorder();
  SWindow* from = m_pParent != nullptr ? m_pParent : this;
  PaintFromRoot(pRT, pRc, from, m_uZorder + 1, kZorderEnd, false);
}

// ---- cache and layer ---------------------------------------------------------------------

bool SWindow::PrepareSurface(SAutoRefPtr<IRenderTarget>& surface) {
  if (!SurfaceFits(m_rcWindow)) {
    surface.Reset();
    return false;
  }
  const SIZE size = {m_rcWindow.right - m_rcWindow.left, m_rcWindow.bottom - m_rcWindow.top};
  if (surface == nullptr) {
    surface = RenderFactoryUtil::NewRenderTarget(size.cx, size.cy);
    if (surface == nullptr) return false;
  } else {
    surface->Resize(size);
  }
  surface->SetViewportOrg(POINT{-m_rcWindow.left, -m_rcWindow.top});
  return true;
}

void SWindow::UpdateCacheMode() {
  if (IsDrawToCache() && m_cacheRT == nullptr) {
    if (PrepareSurface(m_cacheRT)) m_dwFlags |= SWF_CACHEDIRTY;
  } else if (!IsDrawToCache() && m_cacheRT != nullptr) {
    m_cacheRT.Reset();
  }
  // An element drawn through a cache of its own is neither held nor kept by the host.
  if (m_pContainer != nullptr) m_pContainer->MarkTreeChanged();
}

void SWindow::UpdateLayeredWindowMode() {
  if (IsLayeredWindow() && m_layerRT == nullptr) {
    PrepareSurface(m_layerRT);
  } else if (!IsLayeredWindow() && m_layerRT != nullptr) {
    m_layerRT.Reset();
  }
  // Nor is one drawn through a layer.
  if (m_pContainer != nullptr) m_pContainer->MarkTreeChanged();
}

IRenderTarget* SWindow::GetLayerRenderTarget() {
  if (m_layerRT == nullptr) PrepareSurface(m_layerRT);
  return m_layerRT;
}

void SWindow::OnSize(UINT, SIZE size) {
  if (IsDrawToCache() && PrepareSurface(m_cacheRT)) m_dwFlags |= SWF_CACHEDIRTY;
  if (IsLayeredWindow()) PrepareSurface(m_layerRT);
  EventSwndSize evt(this);
  evt.width = size.cx;
  evt.height = size.cy;
  FireEvent(evt);
}

void SWindow::SetShapeRegion(IRegion* pRgn) {
  m_shapeRgn.Reset();
  if (pRgn != nullptr) {
    m_shapeRgn = RenderFactoryUtil::NewRegion();
    if (m_shapeRgn != nullptr) m_shapeRgn->CombineRgn(pRgn, RGN_COPY);
  }
  // A shaped element is neither held by the cached background nor kept over it.
  if (m_pContainer != nullptr) m_pContainer->MarkTreeChanged();
  InvalidateRect(m_rcWindow);
}

BOOL SWindow::CopyShapeRegion(IRegion* pDest) const {
  if (m_shapeRgn == nullptr || pDest == nullptr) return FALSE;
  pDest->CombineRgn(m_shapeRgn, RGN_COPY);
  return TRUE;
}

}  // namespace SWUI
