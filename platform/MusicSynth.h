#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

// The General MIDI soundfont Debian ships in timgm6mb-soundfont.
constexpr const char* kGeneralMidiSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// One General MIDI synthesiser shared by every music player. Each player gets a block of sixteen
// channels of its own, so a looping track and a one-shot piece over it never change each other's
// instruments. Audio is pulled from here by the output device, or rendered straight into a buffer.
class MusicSynth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannelsPerBlock = 16;

  // Null when the synthesiser cannot be made or the soundfont cannot be loaded.
  static std::unique_ptr<MusicSynth> Create(const std::string& soundFontPath);
  ~MusicSynth();
  MusicSynth(const MusicSynth&) = delete;
  MusicSynth& operator=(const MusicSynth&) = delete;

  // Writes `frames` stereo frames, interleaved left/right, advancing every player.
  void Render(float* interleavedStereo, int frames);

  // The same into a new buffer of 2 x `frames` samples.
  std::vector<float> Render(int frames);

 private:
  friend class MusicPlayer;
  struct Engine;

  explicit MusicSynth(std::unique_ptr<Engine> engine);

  // Rendering and any change to the set of players are serialised by this lock: the output
  // device renders on its own thread while players come and go on the main thread.
  std::unique_lock<std::mutex> Lock() { return std::unique_lock<std::mutex>(m_Lock); }

  // First channel of a free block, reset to General MIDI defaults; -1 when every block is taken.
  int AcquireChannelBlock();
  void ReleaseChannelBlock(int firstChannel);
  // Cuts every sound of the block at once and returns its channels to their start-up state.
  void ResetChannelBlock(int firstChannel);

  std::unique_ptr<Engine> m_Engine;
  std::mutex m_Lock;
  std::vector<bool> m_BlockInUse;
};

}  // namespace platform
