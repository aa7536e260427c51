// Plays one MIDI file through the program's own music code, once, to the end: the way to listen
// to the scenes' pieces without running the demo. Names are relative to the working directory,
// as the scenes give them ("data/moonl.mid" from the run directory).

#include <chrono>
#include <cstdio>
#include <thread>

#include "kernel/FatalError.h"
#include "sound/MidiFile.h"
#include "sound/MusicSegment.h"
#include "sound/SoundSubsystem.h"

namespace {

// The reverberation of the last notes.
constexpr double kTailSeconds = 2.0;

double LengthInSeconds(const char* name) {
  std::vector<std::uint8_t> file;
  MidiFileInfo info;
  if (!g_SoundSubsystem->Loader().Load(name, file) || !ReadMidiFileInfo(file, info)) return 0.0;
  return info.lengthSeconds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: playmidi FILE.mid\n");
    return 2;
  }
  try {
    SoundSubsystem sound;
    MusicSegment piece(argv[1]);
    const double seconds = LengthInSeconds(argv[1]);
    std::printf("Playing %s (%.0f s)\n", argv[1], seconds);
    piece.Play();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds + kTailSeconds));
  } catch (const FatalError& error) {
    std::fprintf(stderr, "playmidi: %s\n", error.what());
    return 1;
  }
  return 0;
}
