#pragma once

#include <memory>
#include <vector>

#include "platform/MusicSynth.h"

typedef struct _fluid_midi_event_t fluid_midi_event_t;

namespace platform {

// Plays one standard MIDI file on its own block of the synthesiser's channels, either once or
// looping without end. Every call only posts a request that the synthesiser's next render carries
// out, so none of them waits for a render. Must not outlive its synthesiser.
class MusicPlayer {
 public:
  // Null when the synthesiser has no free channel block left.
  static std::unique_ptr<MusicPlayer> Create(MusicSynth& synth,
                                             std::vector<unsigned char> midiFile);
  ~MusicPlayer();
  MusicPlayer(const MusicPlayer&) = delete;
  MusicPlayer& operator=(const MusicPlayer&) = delete;

  // Starts from the beginning, cutting off whatever this player was playing.
  void Play(bool loop);
  // Silences the piece at once.
  void Stop();

 private:
  MusicPlayer(MusicSynth& synth, std::shared_ptr<MusicSynth::PlayerState> state);

  MusicSynth& m_Synth;
  std::shared_ptr<MusicSynth::PlayerState> m_State;
};

}  // namespace platform
