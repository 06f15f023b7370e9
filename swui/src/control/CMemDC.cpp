/*
 * Wraps a memory DC compatible with a given DC and selects a bitmap into it: either the caller's
 * bitmap, drawn at origin 0,0, or one it makes to a rect's size and deletes itself. The destructor
 * puts the previous bitmap back before deleting the owned one and then the DC.
 */
#include "control/CMemDC.h"

namespace SWUI {

CMemDC::CMemDC(HDC hdc, HBITMAP bitmap) : m_hdc(::CreateCompatibleDC(hdc)) {
  if (m_hdc == nullptr || bitmap == nullptr) return;
  Select(bitmap);
  ::SetViewportOrgEx(m_hdc, 0, 0, nullptr);
}

CMemDC::CMemDC(HDC hdc, const RECT& rc) : m_hdc(::CreateCompatibleDC(hdc)) {
  if (m_hdc == nullptr || rc.right <= rc.left || rc.bottom <= rc.top) return;
  // For a rect of (100,50)-(300,150) this makes a 200x100 bitmap, and the viewport origin of
  // (-100,-50) set below maps the point (100,50) to the bitmap's pixel (0,0).
  HBITMAP made = ::CreateCompatibleBitmap(hdc, rc.right - rc.left, rc.bottom - rc.top);
  if (made == nullptr) return;
  m_ownsBitmap = true;
  Select(made);
  ::SetViewportOrgEx(m_hdc, -rc.left, -rc.top, nullptr);
}

CMemDC::~CMemDC() {
  if (m_hdc == nullptr) return;
  if (m_oldBitmap != nullptr) ::SelectObject(m_hdc, m_oldBitmap);
  if (m_ownsBitmap && m_bitmap != nullptr) ::DeleteObject(m_bitmap);
  ::DeleteDC(m_hdc);
}

void CMemDC::Select(HBITMAP bitmap) {
  HGDIOBJ old = ::SelectObject(m_hdc, bitmap);
  if (old == nullptr || old == HGDI_ERROR) {
    // On a failed select an owned bitmap is deleted at once, since the destructor frees only what
    // m_bitmap holds.
    if (m_ownsBitmap) ::DeleteObject(bitmap);
    m_ownsBitmap = false;
    return;
  }
  m_oldBitmap = old;
  m_bitmap = bitmap;
}

}  // namespace SWUI
