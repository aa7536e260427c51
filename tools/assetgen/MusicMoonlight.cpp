// "data/moonl.mid", the Gears scene's music, played once: our arrangement after the first
// movement of Beethoven's sonata in C-sharp minor, op. 27 no. 2 (public domain). The opening
// bars follow the original's harmony; the melody and the later bars are our own in its manner.
// Piano triplets, bass octaves and a slow string choir underneath.

#include <string>
#include <vector>

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/MusicNotation.h"

namespace {

constexpr std::uint16_t kTicks = 480;
constexpr std::uint8_t kBeats = 4;

// Two chords a bar, each broken into six triplet eighths.
const std::vector<std::string> kHalfBarChords = {
    "G#3 C#4 E4", "G#3 C#4 E4",  // 1
    "G#3 C#4 E4", "G#3 C#4 E4",  // 2
    "A3 C#4 E4",  "A3 D4 F#4",   // 3
    "G#3 C4 F#4", "G#3 C4 D#4",  // 4
    "G#3 C#4 E4", "G#3 C#4 E4",  // 5
    "G#3 C#4 E4", "G#3 B3 E4",   // 6
    "A3 C#4 E4",  "A3 D4 F#4",   // 7
    "G#3 C4 F#4", "G#3 C4 D#4",  // 8
    "G#3 C#4 E4", "G#3 C#4 E4",  // 9
    "G#3 B3 E4",  "G#3 B3 E4",   // 10
    "G#3 B3 D4",  "A3 C#4 E4",   // 11
    "A3 C#4 F#4", "A3 B3 D#4",   // 12
    "G#3 B3 E4",  "G#3 C#4 E4",  // 13
    "A3 C#4 F#4", "A3 D4 F#4",   // 14
    "G#3 C4 F#4", "G#3 C4 D#4",  // 15
    "G#3 C#4 E4", "G#3 C#4 E4",  // 16
};

const char* kBass =
    "| C#2+C#3w | B1+B2w | A1+A2h F#1+F#2h | G#1+G#2h G#1+G#2h"
    "| C#2+C#3w | C#2+C#3h B1+B2h | A1+A2h F#1+F#2h | G#1+G#2w"
    "| C#2+C#3w | B1+B2w | E2+E3h A1+A2h | F#1+F#2h B1+B2h"
    "| E2+E3h C#2+C#3h | F#1+F#2h D2+D3h | G#1+G#2w | C#2+C#3w |";

const char* kMelody =
    "| Rw | Rw | Rw | Rh. G#4e. G#4s"
    "| G#4h. G#4e. G#4s | G#4h. G#4e. G#4s | G#4h A4h | G#4h F#4h"
    "| E4h. G#4e. G#4s | G#4h. G#4e. G#4s | B4h. A4e. G#4s | F#4h B4h"
    "| G#4h. F#4e. E4s | A4h F#4h | G#4h F#4q D#4q | C#4w |";

MidiSong ComposeMoonlight() {
  Voice triplets(kTicks, kBeats, 66, 0.98);
  Voice bass(kTicks, kBeats, 74, 0.98);
  Voice melody(kTicks, kBeats, 100, 0.95);
  Voice choir(kTicks, kBeats, 44, 1.0);
  triplets.Play(Figure(kHalfBarChords, "012", "t", 2));
  bass.Play(kBass);
  melody.Play(kMelody);
  choir.Transpose(-12).Play(Strum(kHalfBarChords, "%h"));
  CheckVoicesAligned("moonlight", {&triplets, &bass, &melody, &choir});

  MidiSong song{kTicks, 1111111, kBeats, {}};  // 54 quarter notes a minute
  song.parts.push_back(MakePart("Triplets", 0, 0, 127, 60, triplets));
  song.parts.push_back(MakePart("Bass", 1, 0, 127, 52, bass));
  song.parts.push_back(MakePart("Melody", 2, 0, 127, 72, melody));
  song.parts.push_back(MakePart("Strings", 3, 49, 70, 64, choir));
  return song;
}

void WriteMoonlight(const std::filesystem::path& run) {
  SaveMidiFile(ComposeMoonlight(), run / "data/moonl.mid");
}

const AssetWriterRegistration kRegistration("data/moonl.mid", &WriteMoonlight);

}  // namespace
