#pragma once

#include <memory>
#include <vector>

#include "platform/MusicSynth.h"

typedef struct _fluid_player_t fluid_player_t;
typedef struct _fluid_midi_event_t fluid_midi_event_t;

namespace platform {

// Plays one standard MIDI file on its own block of the synthesiser's channels, either once or
// looping without end. Must not outlive its synthesiser.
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
  MusicPlayer(MusicSynth& synth, std::vector<unsigned char> midiFile, int firstChannel);

  // Moves each channel event of the file onto this player's channel block.
  static int ForwardEvent(void* player, fluid_midi_event_t* event);
  // Caller holds the synthesiser's lock.
  void DeletePlayer();

  MusicSynth& m_Synth;
  std::vector<unsigned char> m_File;
  int m_FirstChannel;
  fluid_player_t* m_Player = nullptr;
};

}  // namespace platform
