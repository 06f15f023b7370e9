/*
 * Paints the view's curve layer from whatever the ZuCar handed to it last computed. It draws the
 * car outline, a dotted circle for the sound space, and then two lines for each speaker below the
 * view's count: a dotted one from the virtual point and a solid one from the listener. The layer
 * keeps only its line width and colours; every position is read from the view at paint time.
 */
#include "controls/ZuCarCurve.h"

#include "controls/GdipCanvas.h"
#include "controls/ZuCar.h"

using namespace SWUI;
using Gdiplus::PointF;
using Gdiplus::RectF;
using Stroke = GdipCanvas::Stroke;

namespace {

PointF At(POINT pt) { return PointF(static_cast<float>(pt.x), static_cast<float>(pt.y)); }

}  // namespace

ZuCarCurve::ZuCarCurve()
    : ZuCarLayer({{L"lineWidth", &lineWidth_, nullptr},
                  {L"colorCar", nullptr, &colorCar_},
                  {L"colorVirt", nullptr, &colorVirt_},
                  {L"colorSoundSpace", nullptr, &colorSoundSpace_},
                  {L"colorSpeakser", nullptr, &colorSpeakser_}}) {}

void ZuCarCurve::Draw(IRenderTarget* pRT, const ZuCar& view) {
  GdipCanvas canvas(pRT);
  if (!canvas.ClipTo(GetClientRect())) return;
  const float width = static_cast<float>(lineWidth_);

  // The car without the 10 pixels at either end of its extent.
  const RECT car = view.GetCarExtent();
  // The extent is inset 10 pixels at the top and 10 at the bottom only. An extent with top 100 and
  // bottom 300 draws from y 110 with a height of 180.
  canvas.DrawRectangle(RectF(static_cast<float>(car.left), static_cast<float>(car.top + 10),
                             static_cast<float>(car.right - car.left),
                             static_cast<float>(car.bottom - car.top - 20)),
                       GdipCanvas::ToArgb(colorCar_), width);

  const RECT space = view.GetSoundSpace();
  // The side is the sound space's width rounded down to an even number, so a width of 101 gives
  // 100. A width of 0 or 1 gives 0, and so does a negative one, and then no circle is drawn.
  const LONG side = 2 * ((space.right - space.left) / 2);
  if (side > 0) {
    canvas.DrawArc(RectF(static_cast<float>(space.left), static_cast<float>(space.top),
                         static_cast<float>(side), static_cast<float>(side)),
                   0.0f, 360.0f, GdipCanvas::ToArgb(colorSoundSpace_), width, Stroke::kDotted);
  }

  const PointF listener = At(view.GetListenerPx());
  for (int i = 0; i < view.GetSpeakerCount(); ++i) {
    const ZuCar::Speaker& speaker = *view.GetSpeaker(i);
    const PointF at = At(speaker.px);
    canvas.DrawLine(At(speaker.virtualPx), at, GdipCanvas::ToArgb(colorVirt_), width,
                    Stroke::kDotted);
    canvas.DrawLine(listener, at, GdipCanvas::ToArgb(colorSpeakser_), width, Stroke::kSolid);
  }
}
