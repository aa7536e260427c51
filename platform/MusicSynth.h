#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// The General MIDI soundfont Debian ships in timgm6mb-soundfont.
constexpr const char* kGeneralMidiSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// One General MIDI synthesiser shared by every music player. Each player gets a block of sixteen
// channels of its own, so a looping track and a one-shot piece over it never change each other's
// instruments. Audio is pulled from here by the output device, or rendered straight into a buffer.
//
// Players are started, stopped and removed by whoever renders, between two renders: the thread
// that asks for it only posts the request, so it never waits for a render to finish. A render
// that takes longer than the audio it makes lowers the number of voices sounding at once (the
// oldest sounds are cut) until rendering keeps up again.
class MusicSynth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannelsPerBlock = 16;
  // Voices sounding at once while rendering keeps up.
  static constexpr int kFullPolyphony = 256;

  // Receives each distinct warning or error text of the synthesiser library once.
  using MessageSink = void (*)(const char* text);
  // For the whole process; the texts come from whichever thread renders.
  static void SetMessageSink(MessageSink sink);

  // Null when the synthesiser cannot be made or the soundfont cannot be loaded.
  static std::unique_ptr<MusicSynth> Create(const std::string& soundFontPath);
  ~MusicSynth();
  MusicSynth(const MusicSynth&) = delete;
  MusicSynth& operator=(const MusicSynth&) = delete;

  // Carries out what the players asked for since the last render, then writes `frames` stereo
  // frames, interleaved left/right, advancing every player.
  void Render(float* interleavedStereo, int frames);

  // The same into a new buffer of 2 x `frames` samples.
  std::vector<float> Render(int frames);

 private:
  friend class MusicPlayer;
  struct Engine;
  struct PlayerState;
  enum class Request { PlayLooping, PlayOnce, Stop, Remove };

  explicit MusicSynth(std::unique_ptr<Engine> engine);

  // Any thread: queued for the next render.
  void Post(std::shared_ptr<PlayerState> player, Request request);
  // First channel of a free block; -1 when every block is taken.
  int AcquireChannelBlock();

  // The rendering thread, holding m_RenderLock.
  void CarryOutRequests();
  void KeepUp(double renderSeconds, int frames);
  // Cuts every sound of the block at once and returns its channels to their start-up state.
  void ResetChannelBlock(int firstChannel);

  std::unique_ptr<Engine> m_Engine;
  // Held while rendering and while requests are carried out.
  std::mutex m_RenderLock;
  int m_Polyphony = kFullPolyphony;
  // Held only to post or take requests and to hand out channel blocks.
  std::mutex m_RequestLock;
  std::vector<std::pair<std::shared_ptr<PlayerState>, Request>> m_Requests;
  std::vector<bool> m_BlockInUse;
};

}  // namespace platform
