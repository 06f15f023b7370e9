/*
 * Captures and compares the device controller's parameter state, and checks that the on-screen
 * parameter controls agree with a parameter image. Take copies the current image, both bank images
 * and the curve pair of every curve slot into a ProgramImages value, which operator== compares
 * field by field. ShowableImage derives from a base image a variant in which each fixed slider
 * sits at another position and, on odd steps, each toggle is flipped. ControlsDiffer builds all
 * pages and then walks the same slider and toggle tables to name the first control that disagrees
 * with an image. ModeFolder empties a "mode" folder beside the executable when it is made and
 * again when it goes.
 */
#include "ProgramImages.h"

#include <windows.h>

#include "AppElements.h"
#include "CApplication.h"
#include "CUIEventHandler.h"
#include "HidDevice/CDeviceController.h"
#include "HidDevice/ParamDesc.h"
#include "ParamControls.h"
#include "ProgramRig.h"
#include "TempFile.h"
#include "core/SWindow.h"

namespace {

// Each copy takes exactly kParamSlotSize bytes from the start, so the pointer must reach that far.
std::vector<uint8_t> Copy(const uint8_t* image) {
  return std::vector<uint8_t>(image, image + kParamSlotSize);
}

}  // namespace

ProgramImages ProgramImages::Take() {
  CDeviceController& controller = ProgramRig::App().DeviceController();
  ProgramImages state;
  state.current = Copy(controller.CurrentImage());
  state.bank0 = Copy(controller.Bank0Image());
  state.bank1 = Copy(controller.Bank1Image());
  // Two entries are pushed per curve slot, curve then curve2, so a missing curve becomes two empty
  // vectors and the slots after it keep their positions in the list.
  for (int i = 0; i < CChannelCurves::kCurveCount; ++i) {
    const EqCurveInfo* curve = controller.Curves().GetCurve(i);
    state.curves.push_back(curve != nullptr ? curve->curve : std::vector<double>());
    state.curves.push_back(curve != nullptr ? curve->curve2 : std::vector<double>());
  }
  return state;
}

bool ProgramImages::operator==(const ProgramImages& other) const {
  return current == other.current && bank0 == other.bank0 && bank1 == other.bank1 &&
         curves == other.curves;
}

std::vector<uint8_t> ShowableImage(const uint8_t* base, int step) {
  std::vector<uint8_t> image = Copy(base);
  int count = 0;
  const FixedSlider* sliders = FixedSliders(&count);
  for (int i = 0; i < count; ++i) {
    const int row = FixedSliderRow(sliders[i], image.data());
    const uint16_t old = GetParam(image.data(), row);
    const uint16_t flag = ParamFlagMask(row);
    const int position = SliderPosition(flag, old);
    // Moves the position by step without going below zero: step 3 takes position 5 to 2 and
    // position 1 to 4, so with a nonzero step every slider leaves its old position.
    const int moved = position >= step ? position - step : position + step;
    SetImageParam(image.data(), row, SliderValue(flag, old, moved));
  }
  const ToggleDesc* toggles = Toggles(&count);
  // Toggles are flipped only on odd steps; an even step leaves them as the base image has them.
  for (int i = 0; i < count && step % 2 == 1; ++i) {
    const uint16_t old = GetParam(image.data(), toggles[i].row);
    const bool checked = ToggleChecked(toggles[i].kind, old);
    SetImageParam(image.data(), toggles[i].row, ToggleValue(toggles[i].kind, old, !checked));
  }
  return image;
}

std::string ControlsDiffer(const uint8_t* image) {
  // Every page's controls: pages not shown yet are built (and show the image) too.
  ProgramRig::Logic().BuildAllPages();
  SWUI::SWindow* root = ProgramRig::Root();
  int count = 0;
  const FixedSlider* sliders = FixedSliders(&count);
  for (int i = 0; i < count; ++i) {
    const FixedSlider& s = sliders[i];
    auto* slider = root->FindChildByID2<ParamSlider>(s.id);
    // A slider id with no control in the tree is skipped, not reported.
    if (slider == nullptr) continue;
    const int row = FixedSliderRow(s, image);
    // The expected value is the raw position passed through CapSliderPosition with the slider's
    // entry and the image, and the control is compared with that result.
    const int expected =
        CapSliderPosition(s, image, SliderPosition(ParamFlagMask(row), GetParam(image, row)));
    if (slider->GetValue() != expected) {
      return "slider " + std::to_string(s.id) + " shows " + std::to_string(slider->GetValue()) +
             ", the image " + std::to_string(expected);
    }
  }
  const ToggleDesc* toggles = Toggles(&count);
  for (int i = 0; i < count; ++i) {
    const ToggleDesc& t = toggles[i];
    auto* check = root->FindChildByID2<ParamCheck>(t.id);
    if (check == nullptr) continue;
    const bool expected = ToggleChecked(t.kind, GetParam(image, t.row));
    // IsChecked is reduced to nonzero or zero, so any true BOOL matches an expected true.
    if ((check->IsChecked() != FALSE) != expected) return "toggle " + std::to_string(t.id);
  }
  return std::string();
}

ModeFolder::ModeFolder() {
  wchar_t module[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring folder = module;
  // Keeps the path up to the last backslash, which is the executable's folder.
  folder.erase(folder.find_last_of(L'\\'));
  m_path = folder + L"\\mode";
  // Removing at construction means each use starts with no mode folder, whatever an earlier run
  // left.
  fixtures::RemoveTree(m_path);
}

ModeFolder::~ModeFolder() { fixtures::RemoveTree(m_path); }
