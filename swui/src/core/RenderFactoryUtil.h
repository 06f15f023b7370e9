// The application's render factory and the objects the framework makes from it. Without an
// application or a factory (or when the factory makes nothing) each answers null; callers
// check.
#pragma once

#include "IRegion.h"
#include "IRenderFactory.h"
#include "IRenderTarget.h"
#include "core/SApplication.h"
#include "base/SAutoRefPtr.h"

namespace SWUI {
namespace RenderFactoryUtil {

inline IRenderFactory* RenderFactory() {
  SApplication* app = SApplication::getSingletonPtr();
  return app != nullptr ? app->GetRenderFactory() : nullptr;
}

inline SAutoRefPtr<IRegion> NewRegion() {
  SAutoRefPtr<IRegion> rgn;
  IRegion* made = nullptr;
  if (IRenderFactory* factory = RenderFactory()) factory->CreateRegion(&made);
  rgn.Attach(made);
  return rgn;
}

// A target of width x height; 0 x 0 makes one for measuring text.
inline SAutoRefPtr<IRenderTarget> NewRenderTarget(int width, int height) {
  SAutoRefPtr<IRenderTarget> rt;
  IRenderTarget* made = nullptr;
  if (IRenderFactory* factory = RenderFactory()) factory->CreateRenderTarget(&made, width, height);
  rt.Attach(made);
  return rt;
}

// Makes the surface fit rc, drawing in rc's coordinates: made when missing, resized (its
// pixels then undefined) when `resized`; false when it cannot be, since a surface of another
// size would show wrong pixels.
inline bool FitSurface(SAutoRefPtr<IRenderTarget>& surface, const RECT& rc, bool resized) {
  const SIZE size = {rc.right - rc.left, rc.bottom - rc.top};
  if (surface == nullptr) {
    surface = NewRenderTarget(size.cx, size.cy);
    if (surface == nullptr) return false;
  } else if (resized && FAILED(surface->Resize(size))) {
    return false;
  }
  surface->SetViewportOrg(POINT{-rc.left, -rc.top});
  return true;
}

}  // namespace RenderFactoryUtil
}  // namespace SWUI
