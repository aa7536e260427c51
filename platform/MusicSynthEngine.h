#pragma once

#include <fluidsynth.h>

#include "platform/MusicSynth.h"

namespace platform {

// The FluidSynth objects behind a MusicSynth; seen only by the music files of this layer.
struct MusicSynth::Engine {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int soundFontId = -1;

  ~Engine() {
    if (synth != nullptr) delete_fluid_synth(synth);
    if (settings != nullptr) delete_fluid_settings(settings);
  }
};

}  // namespace platform
