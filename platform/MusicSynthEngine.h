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

// One player's file and its FluidSynth player, touched only by the rendering thread once the
// player is made.
struct MusicSynth::PlayerState {
  PlayerState(fluid_synth_t* synth, std::vector<unsigned char> file, int firstChannel)
      : synth(synth), file(std::move(file)), firstChannel(firstChannel) {}
  ~PlayerState() { Halt(); }

  // A fresh FluidSynth player per start: restarting or stopping one in place sends "all notes
  // off" to every channel of the synthesiser, which would cut into the other players' music.
  void Start(bool loop);
  void Halt();
  // Moves each channel event of the file onto the player's channel block.
  static int ForwardEvent(void* state, fluid_midi_event_t* event);

  fluid_synth_t* synth;
  std::vector<unsigned char> file;
  int firstChannel;
  fluid_player_t* player = nullptr;
};

}  // namespace platform
