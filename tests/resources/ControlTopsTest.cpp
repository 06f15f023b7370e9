// The tops the check of file values takes for the channel pages' controls (ControlTop), against
// the shipped layouts: each slider's and Q spin button's range, each combo box's items, each
// group of radio buttons; and every control the check counts on is in the layouts.
#include <doctest/doctest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "EmbeddedResources.h"
#include "HidDevice/CChannelCurves.h"
#include "HidDevice/CDeviceController.h"
#include "ParamControls.h"

namespace {

int IntAttribute(pugi::xml_node e, const wchar_t* name) {
  return std::stoi(std::wstring(L"0") + e.attribute(name).value());
}

int ItemCount(pugi::xml_node combo) {
  int count = 0;
  for (pugi::xml_node item : combo.child(L"items").children(L"item")) {
    (void)item;
    ++count;
  }
  return count;
}

// Every parameter control of the main window with its id, as the layouts make it.
struct LayoutControls {
  std::set<int> ids;
  int failures = 0;
};

}  // namespace

TEST_CASE("every parameter control of the layouts reaches exactly the top the check takes") {
  LayoutControls found;
  auto fail = [&found](int id, const std::string& what) {
    ++found.failures;
    MESSAGE("control " << id << ": " << what);
  };
  // A group of radio buttons by kind, page and band: the largest value and how many there are.
  std::map<std::tuple<int, int, int>, std::pair<int, int>> groups;
  ForEachElement(Resources().ExpandedLayout(L"XML_MAINWND"), [&](pugi::xml_node e) {
    const std::wstring tag = e.name();
    const int id = EffectiveId(e);
    const int top = ControlTop(id);
    const bool range = TagIsClass(tag, L"sliderbar") || TagIsClass(tag, L"spinButton");
    if (range || TagIsClass(tag, L"combobox")) {
      if (id <= 0) return;
      found.ids.insert(id);
      const int layoutTop = range ? IntAttribute(e, L"max") : ItemCount(e) - 1;
      if (top < 0) return fail(id, "a parameter control the check does not know");
      if (range && IntAttribute(e, L"min") != 0) fail(id, "its range does not start at 0");
      if (layoutTop != top) {
        fail(id, "the layout's top " + std::to_string(layoutTop) + ", the check's " +
                     std::to_string(top));
      }
    } else if (TagIsClass(tag, L"radio")) {
      const RadioDesc radio = DescribeRadio(id);
      if (radio.kind == RadioKind::kNone) return;
      found.ids.insert(id);
      auto& group = groups[{static_cast<int>(radio.kind), radio.page, radio.band}];
      group.first = std::max(group.first, radio.value);
      ++group.second;
      if (top < 0 || radio.value > top) fail(id, "a radio button past the check's top");
    }
  });
  for (const auto& group : groups) {
    const auto& key = group.first;
    CAPTURE(std::get<0>(key));
    CAPTURE(std::get<1>(key));
    CAPTURE(std::get<2>(key));
    // Radios 0 .. top, each once.
    CHECK(group.second.second == group.second.first + 1);
  }
  CHECK(found.failures == 0);

  // Each control the check takes a top from is in the layouts.
  std::set<int> expected = {kFeedbackCombo};
  int count = 0;
  const FixedSlider* sliders = FixedSliders(&count);
  for (int i = 0; i < count; ++i) expected.insert(sliders[i].id);
  for (int port = 0; port < kInputPortCount; ++port) expected.insert(InputPortRadioId(port));
  for (int page = 0; page < CDeviceController::kChannelCount; ++page) {
    for (bool lowPass : {false, true}) {
      FilterControlIds ids;
      if (!GetFilterControlIds(page, lowPass, &ids)) continue;
      expected.insert({ids.freqSlider, ids.qSlider, ids.typeCombo, ids.multipleCombo});
    }
    for (bool expander : {false, true}) {
      for (int field = 1; field <= 4; ++field) {
        if (const int id = DynamicsSliderId(page, expander, field)) expected.insert(id);
      }
    }
    if (CDeviceController::GetChannelLinkRow(page) >= 0) {
      for (int side = 0; side <= ControlTop(SideRadioId(page, 0)); ++side) {
        expected.insert(SideRadioId(page, side));
      }
    }
    for (int band = 0; band < CChannelCurves::CurveBandCount(page); ++band) {
      expected.insert({BandGainSliderId(page, band), BandQSpinId(page, band)});
      for (int type = 0; type <= ControlTop(BandTypeRadioId(page, band, 0)); ++type) {
        expected.insert(BandTypeRadioId(page, band, type));
      }
    }
  }
  for (int id : expected) {
    CAPTURE(id);
    CHECK(found.ids.count(id) == 1);
  }
}
