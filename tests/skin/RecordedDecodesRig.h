// A skin rig whose application records every decode, with this test program's resources (the
// framework's built-in skins and their images) as a provider.
#pragma once
#include <doctest/doctest.h>
#include <windows.h>

#include "RecordingDecoders.h"
#include "SkinRig.h"
#include "res.mgr/SResProviderPE.h"

struct RecordedDecodesRig {
  SkinRig t;
  RecordingDecoders* decoders;

  RecordedDecodesRig(int width, int height) : t(width, height) {
    decoders = new RecordingDecoders(t.Factory()->GetImgDecoderFactory());
    t.Factory()->SetImgDecoderFactory(decoders);
    auto* provider = new SWUI::SResProviderPE();
    REQUIRE(provider->Init(reinterpret_cast<WPARAM>(GetModuleHandleW(nullptr)), 0));
    t.app.AddResProvider(provider);
    provider->Release();
  }
  ~RecordedDecodesRig() { decoders->Release(); }
  RecordedDecodesRig(const RecordedDecodesRig&) = delete;
  RecordedDecodesRig& operator=(const RecordedDecodesRig&) = delete;
};
