#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/MusicSynth.h"
#include "sound/MidiFileWriting.h"

// A fresh directory under the system's temporary directory that is the working directory while
// the object lives, so log.txt and the music files of a test stay apart from everything else.
class ScratchDirectory {
 public:
  ScratchDirectory() : m_Previous(std::filesystem::current_path()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pellix-sound-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a scratch directory";
    m_Path = pattern;
    std::filesystem::current_path(m_Path);
  }
  ~ScratchDirectory() {
    std::filesystem::current_path(m_Previous);
    std::error_code ignored;
    std::filesystem::remove_all(m_Path, ignored);
  }
  const std::filesystem::path& Path() const { return m_Path; }

 private:
  std::filesystem::path m_Previous;
  std::filesystem::path m_Path;
};

inline std::string ReadTextFile(const std::filesystem::path& path) {
  std::ifstream stream(path);
  return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

inline void WriteBinaryFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream stream(path, std::ios::binary);
  stream.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Test pieces run at the file format's default tempo: 480 ticks a quarter note, half a second.
constexpr uint32_t kTicksPerSecond = 960;

struct TestNote {
  uint32_t startTick;
  uint32_t lengthTicks;
  uint8_t key;
};

// The General MIDI program on channel 0, then the notes (which must not overlap), ending at
// `endTick`.
inline std::vector<uint8_t> MakeMidiFile(uint8_t program, const std::vector<TestNote>& notes,
                                         uint32_t endTick) {
  std::vector<uint8_t> track = {0x00, 0xC0, program};
  uint32_t tick = 0;
  for (const TestNote& note : notes) {
    AppendVariableLength(track, note.startTick - tick);
    track.insert(track.end(), {0x90, note.key, 100});
    AppendVariableLength(track, note.lengthTicks);
    track.insert(track.end(), {0x80, note.key, 0});
    tick = note.startTick + note.lengthTicks;
  }
  AppendVariableLength(track, endTick - tick);
  track.insert(track.end(), {0xFF, 0x2F, 0x00});
  return MakeMidiFileOfTrack(track);
}

// Root mean square of rendered samples: 0 for silence.
inline double Loudness(const std::vector<float>& samples) {
  double sum = 0.0;
  for (float sample : samples) sum += static_cast<double>(sample) * sample;
  return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

inline int FramesOf(double seconds) {
  return static_cast<int>(seconds * platform::MusicSynth::kSampleRate);
}

// Below this the synthesiser's output is inaudible; a played note is far above it.
constexpr double kSilence = 1e-4;
