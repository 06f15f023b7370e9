/*
 * Nine-patch version of the image-list skin: it picks the same state cell, then draws it with
 * margin_ as the fixed edges and stretches or tiles the middle. Scaling copies the base fields and
 * scales the four margins. Margins can be set whole, edge by edge, in pairs, or as four dimension
 * strings.
 */
#include "core/SSkinImgFrame.h"

#include "res.mgr/SNamedValueGetters.h"

namespace SWUI {

UINT SSkinImgFrame::GetExpandMode() const {
  // Unlike the list skin, this is always tile or stretch whatever autoFit says; the filter level
  // sits from bit 16 up, so tile with level 2 gives EM_TILE | 0x20000.
  return (tile_ ? EM_TILE : EM_STRETCH) | (static_cast<UINT>(filterLevel_) << 16);
}

void SSkinImgFrame::OnDraw(IRenderTarget* pRT, LPCRECT rcDraw, DWORD dwState, BYTE byAlpha) {
  if (!image_) return;
  const RECT src = CellRect(static_cast<int>(MappedState(dwState)));
  pRT->DrawBitmap9Patch(rcDraw, image_, &src, &margin_, GetExpandMode(), byAlpha);
}

// The base copy comes first, then the margins are overwritten with scaled values.
void SSkinImgFrame::CopyScaledInto(ISkinObj* pTarget, int nScale) const {
  SSkinImgList::CopyScaledInto(pTarget, nScale);
  auto* target = dynamic_cast<SSkinImgFrame*>(pTarget);
  if (target == nullptr) return;
  target->margin_.left = ScaledLength(margin_.left, nScale);
  target->margin_.top = ScaledLength(margin_.top, nScale);
  target->margin_.right = ScaledLength(margin_.right, nScale);
  target->margin_.bottom = ScaledLength(margin_.bottom, nScale);
}

HRESULT SSkinImgFrame::SetAttribute(const SStringW& name, const SStringW& value,
                                    BOOL bLoading) {
  if (P::IsName(name, L"margin")) {
    // Edges the text leaves out keep their values.
    int edges[4] = {margin_.left, margin_.top, margin_.right, margin_.bottom};
    P::List(value, edges, 4);
    margin_ = RECT{edges[0], edges[1], edges[2], edges[3]};
  } else if (P::IsName(name, L"left")) {
    margin_.left = P::Int(value);
  } else if (P::IsName(name, L"top")) {
    margin_.top = P::Int(value);
  } else if (P::IsName(name, L"right")) {
    margin_.right = P::Int(value);
  } else if (P::IsName(name, L"bottom")) {
    margin_.bottom = P::Int(value);
  } else if (P::IsName(name, L"margin-x")) {
    margin_.left = margin_.right = P::Int(value);
  } else if (P::IsName(name, L"margin-y")) {
    margin_.top = margin_.bottom = P::Int(value);
  } else if (P::IsName(name, L"margin2")) {
    SArray<SStringW> pieces;
    // margin2 needs exactly four comma-separated pieces; otherwise nothing changes and
    // E_INVALIDARG is returned. Each piece is converted to pixels at scale 100.
    if (SplitString(value, L',', pieces) != 4) return E_INVALIDARG;
    margin_.left = GetNamedDimension(pieces[0]).toPixelSize(100);
    margin_.top = GetNamedDimension(pieces[1]).toPixelSize(100);
    margin_.right = GetNamedDimension(pieces[2]).toPixelSize(100);
    margin_.bottom = GetNamedDimension(pieces[3]).toPixelSize(100);
  } else {
    return SSkinImgList::SetAttribute(name, value, bLoading);
  }
  // Every margin form reports S_FALSE.
  return AfterAttribute(name, value, bLoading, S_FALSE);
}

}  // namespace SWUI
