/*
 * Makes and frees tooltip controls for an owner window; creation hands back the STipCtrl only when
 * its window was made.
 */
#include "core/SDefToolTipFactory.h"

#include <memory>

#include "core/STipCtrl.h"

namespace SWUI {

IToolTip* SDefToolTipFactory::CreateToolTip(HWND owner) {
  auto tip = std::make_unique<STipCtrl>();
  // A failed Create leaves the unique_ptr to delete the control.
  if (!tip->Create(owner)) return nullptr;
  return tip.release();
}

void SDefToolTipFactory::DestroyToolTip(IToolTip* tip) {
  // The window goes with the object.
  const std::unique_ptr<STipCtrl> made(dynamic_cast<STipCtrl*>(tip));
}

}  // namespace SWUI
