/*
 * Stands as one OLE drop target for a host window and routes drag events to per-element targets
 * keyed by SwndHandle. RegisterDragDrop holds a reference on each target until RevokeDragDrop or
 * destruction, and SetDataObject keeps the current drag's data object referenced between DragEnter
 * and DragLeave or Drop. DragOver hit-tests the root at the cursor and, when the element under it
 * changes, sends DragLeave to the old element and DragEnter to the new one. Tell holds a reference
 * on a target around each call.
 */
#include "core/SDropTargetDispatcher.h"

#include "core/ISwndElement.h"

namespace SWUI {

SDropTargetDispatcher::SDropTargetDispatcher(ISwndElement* root) : m_root(root) {}

SDropTargetDispatcher::~SDropTargetDispatcher() {
  SetDataObject(nullptr);
  // Drops the reference RegisterDragDrop took on each target still registered.
  for (SPOSITION pos = m_targets.GetStartPosition(); pos != nullptr;) {
    m_targets.GetNext(pos)->m_value->Release();
  }
  m_targets.RemoveAll();
}

BOOL SDropTargetDispatcher::RegisterDragDrop(SwndHandle swnd, IDropTarget* target) {
  // A handle already registered is refused rather than overwritten.
  if (target == nullptr || m_targets.Lookup(swnd) != nullptr) return FALSE;
  m_targets.SetAt(swnd, target);
  target->AddRef();
  return TRUE;
}

BOOL SDropTargetDispatcher::RevokeDragDrop(SwndHandle swnd) {
  IDropTarget* target = TargetOf(swnd);
  if (target == nullptr) return FALSE;
  m_targets.RemoveKey(swnd);
  target->Release();
  return TRUE;
}

IDropTarget* SDropTargetDispatcher::TargetOf(SwndHandle swnd) const {
  IDropTarget* target = nullptr;
  return m_targets.Lookup(swnd, target) ? target : nullptr;
}

void SDropTargetDispatcher::SetDataObject(IDataObject* data) {
  if (data != nullptr) data->AddRef();
  // AddRef before Release, so that setting the same object again does not free it.
  if (m_data != nullptr) m_data->Release();
  m_data = data;
}

HRESULT SDropTargetDispatcher::QueryInterface(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
    *ppvObject = static_cast<IDropTarget*>(this);
    return S_OK;
  }
  *ppvObject = nullptr;
  return E_NOINTERFACE;
}

HRESULT SDropTargetDispatcher::DragEnter(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                         DWORD* pdwEffect) {
  SetDataObject(pDataObj);
  // Only stores the data object; DragOver then finds the element under the cursor and sends it
  // DragEnter.
  return DragOver(grfKeyState, pt, pdwEffect);
}

template <class Call>
bool SDropTargetDispatcher::Tell(SwndHandle swnd, Call call) {
  IDropTarget* target = TargetOf(swnd);
  if (target == nullptr) return false;
  // A target may revoke itself while it is told.
  target->AddRef();
  call(target);
  target->Release();
  return true;
}

HRESULT SDropTargetDispatcher::DragOver(DWORD grfKeyState, POINTL pt, DWORD* pdwEffect) {
  if (pdwEffect != nullptr) *pdwEffect = DROPEFFECT_NONE;
  SwndHandle hit = 0;
  if (m_root != nullptr) {
    POINT client = {pt.x, pt.y};
    // The OLE point is in screen coordinates, while SwndFromPoint takes the host's client
    // coordinates.
    ScreenToClient(m_root->ContainerHostHwnd(), &client);
    hit = m_root->SwndFromPoint(client, FALSE);
  }
  if (hit != m_hover) {
    SwndHandle left = m_hover;
    m_hover = hit;
    Tell(left, [](IDropTarget* t) { t->DragLeave(); });
    Tell(hit, [&](IDropTarget* t) { t->DragEnter(m_data, grfKeyState, pt, pdwEffect); });
  } else {
    Tell(hit, [&](IDropTarget* t) { t->DragOver(grfKeyState, pt, pdwEffect); });
  }
  return S_OK;
}

HRESULT SDropTargetDispatcher::DragLeave() {
  SwndHandle left = m_hover;
  m_hover = 0;
  Tell(left, [](IDropTarget* t) { t->DragLeave(); });
  SetDataObject(nullptr);
  return S_OK;
}

HRESULT SDropTargetDispatcher::Drop(IDataObject* pDataObj, DWORD grfKeyState, POINTL pt,
                                    DWORD* pdwEffect) {
  SwndHandle over = m_hover;
  m_hover = 0;
  bool told = Tell(over, [&](IDropTarget* t) { t->Drop(pDataObj, grfKeyState, pt, pdwEffect); });
  // With no registered element under the cursor, the drop reports no effect.
  if (!told && pdwEffect != nullptr) *pdwEffect = DROPEFFECT_NONE;
  SetDataObject(nullptr);
  return S_OK;
}

}  // namespace SWUI
