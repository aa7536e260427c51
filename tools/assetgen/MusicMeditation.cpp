// "data/meditation.mid", the Bridge scene's music: an original, unhurried tune in D major for
// flute over harp arpeggios, a soft string choir and a double bass. Loops.

#include <string>
#include <vector>

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/MusicNotation.h"

namespace {

// 480 divides evenly into the notation's short values: 240 for an eighth, 160 for a triplet
// eighth, 120 for a sixteenth.
constexpr std::uint16_t kTicks = 480;
constexpr std::uint8_t kBeats = 4;

// The three fields must cover the same number of bars, since they are played side by side. Here
// that is eight bars, hence sixteen chords.
struct Phrase {
  std::string melody;
  // Two chords a bar, four notes each, low to high.
  std::vector<std::string> halfBarChords;
  std::string bass;
};

const Phrase kQuestion = {
    "| F#5h. E5e D5e | D5q C#5q B4h | B4q. D5e G5q F#5q | E5h. Rq"
    "| A5q. G5e F#5q D5q | G5q. F#5e E5q B4q | E5q F#5q G5q C#5q | D5w |",
    {"D3 A3 D4 F#4", "D3 A3 D4 F#4", "B2 F#3 B3 D4", "B2 F#3 B3 D4", "G2 D3 G3 B3", "G2 D3 G3 B3",
     "A2 E3 A3 C#4", "A2 E3 A3 C#4", "F#2 A3 D4 F#4", "F#2 A3 D4 F#4", "G2 D3 G3 B3", "G2 D3 G3 B3",
     "E2 B2 E3 G3", "A2 E3 G3 C#4", "D3 A3 D4 F#4", "D3 A3 D4 F#4"},
    "| D2w | B1w | G1w | A1w | F#1w | G1w | E2h A1h | D2w |"};

const Phrase kAnswer = {
    "| F#5q. G5e F#5q D5q | E5q. F#5e G5q B5q | A5h F#5q D5q | E5h C#5h"
    "| D5q. E5e F#5q B5q | B5h A5q G5q | G5q E5q A5q. G5e | F#5w |",
    {"B2 F#3 B3 D4", "B2 F#3 B3 D4", "G2 D3 G3 B3", "G2 D3 G3 B3", "A2 D3 F#3 A3", "A2 D3 F#3 A3",
     "A2 E3 A3 C#4", "A2 E3 G3 C#4", "B2 F#3 B3 D4", "B2 F#3 B3 D4", "G2 D3 G3 B3", "G2 D3 G3 B3",
     "E2 B2 E3 G3", "A2 E3 G3 C#4", "D3 A3 D4 F#4", "D3 A3 D4 F#4"},
    "| B1w | G1w | A1w | A1w | B1w | G1w | E2h A1h | D2w |"};

// Each voice keeps its own tick, so playing the phrases in turn lines the voices up without any
// offsets. A phrase is 8 * 1920 = 15360 ticks, and the three end at 46080.
MidiSong ComposeMeditation() {
  Voice flute(kTicks, kBeats, 78, 0.97);
  Voice harp(kTicks, kBeats, 58, 1.0);
  Voice choir(kTicks, kBeats, 38, 1.0);
  Voice bass(kTicks, kBeats, 56, 0.95);
  const Phrase* order[] = {&kQuestion, &kAnswer, &kQuestion};
  for (const Phrase* phrase : order) {
    flute.Play(phrase->melody);
    // Four eighths fill the half bar of one chord, 4 * 240 = 960 ticks, the same as the choir's
    // held half note below.
    harp.Play(Figure(phrase->halfBarChords, "0123", "e", 1));
    choir.Play(Strum(phrase->halfBarChords, "%h"));
    bass.Play(phrase->bass);
  }
  CheckVoicesAligned("meditation", {&flute, &harp, &choir, &bass});

  // The tempo is microseconds per quarter note: 60,000,000 / 72 = 833,333.
  MidiSong song{kTicks, 833333, kBeats, {}};  // 72 quarter notes a minute
  // The numbers are channel, program, volume and pan. Each part needs its own channel, because the
  // other three settings apply to a whole channel.
  song.parts.push_back(MakePart("Flute", 0, 73, 110, 70, flute));
  song.parts.push_back(MakePart("Harp", 1, 46, 100, 50, harp));
  song.parts.push_back(MakePart("Strings", 2, 49, 70, 64, choir));
  song.parts.push_back(MakePart("Double bass", 3, 43, 90, 60, bass));
  return song;
}

void WriteMeditation(const std::filesystem::path& run) {
  SaveMidiFile(ComposeMeditation(), run / "data/meditation.mid");
}

// Nothing else in this file calls WriteMeditation; it is reached through the pointer given here.
const AssetWriterRegistration kRegistration("data/meditation.mid", &WriteMeditation);

}  // namespace
