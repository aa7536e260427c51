// "data/never_on_sunday.mid", the music of the Destruction and Chain scenes, played once: an
// original dance tune of our own in a Greek harbour-tavern manner (no existing song), in D major
// with a turn to G minor. A plucked lead over off-beat accordion chords, a bass walking between
// root and fifth and a soft tambourine.

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/MusicNotation.h"

namespace {

constexpr std::uint16_t kTicks = 480;
constexpr std::uint8_t kBeats = 2;

struct Strain {
  std::string melody;
  // One chord a bar.
  std::vector<std::string> chords;
};

const std::string kTuneOpening =
    "| A4e D5e F#5e D5e | A5q F#5q | G5e B5e A5e G5e | F#5q D5q | E5e G5e F#5e E5e | D5e F#5e A5q ";
const std::vector<std::string> kTuneOpeningChords = {"D", "D", "G", "D", "A", "D"};

const Strain kTune = {kTuneOpening + "| G5e F#5e E5e C#5e | D5q. Re |",
                      {"D", "D", "G", "D", "A", "D", "A", "D"}};
const Strain kTuneAgain = {kTuneOpening + "| G5s F#5s E5s D5s C#5e E5e | D5q D4q |",
                           {"D", "D", "G", "D", "A", "D", "A", "D"}};

const std::string kTurnOpening =
    "| B4e D5e G5e B5e | A5e G5e F#5e G5e | Bb5q A5e G5e | A5h | G5e E5e C5e E5e | D5e G5e B5e "
    "G5e ";
const Strain kTurn = {kTurnOpening + "| A5e G5e F#5e E5e | D5q A4q |",
                      {"G", "G", "Gm", "D", "C", "G", "A", "D"}};
const Strain kTurnAgain = {kTurnOpening + "| C#5e E5e A5e G5e | F#5q D5q |",
                           {"G", "G", "Gm", "D", "C", "G", "A", "D"}};

const Strain kEnding = {"| A4e D5e F#5e A5e | D6q Rq |", {"D", "D"}};

struct Chord {
  const char* name;
  const char* accordion;
  const char* bass;
};

const Chord kChords[] = {
    {"D", "D4 F#4 A4", "D2 A2"}, {"G", "D4 G4 B4", "G2 D2"}, {"Gm", "D4 G4 Bb4", "G2 D2"},
    {"A", "C#4 E4 G4", "A2 E2"}, {"C", "C4 E4 G4", "C2 G2"},
};

const Chord& FindChord(const std::string& name) {
  for (const Chord& chord : kChords) {
    if (name == chord.name) return chord;
  }
  throw std::runtime_error("harbour dance: no chord " + name);
}

MidiSong ComposeHarbourDance() {
  Voice lead(kTicks, kBeats, 86, 0.8);
  Voice accordion(kTicks, kBeats, 58, 0.6);
  Voice bass(kTicks, kBeats, 80, 0.75);
  Voice tambourine(kTicks, kBeats, 44, 0.5);
  const Strain* order[] = {&kTune,      &kTuneAgain, &kTurn,      &kTurnAgain, &kTune,
                           &kTuneAgain, &kTurn,      &kTurnAgain, &kEnding};
  for (const Strain* strain : order) {
    lead.Play(strain->melody);
    for (const std::string& name : strain->chords) {
      const Chord& chord = FindChord(name);
      accordion.Play(Strum({chord.accordion}, "Re %e Re %e"));
      bass.Play(Figure({chord.bass}, "01", "q", 1));
      // Bass drum on the beats, tambourine between them (General MIDI drum keys 36 and 54).
      tambourine.Play("C2e F#3e C2e F#3e");
    }
  }
  CheckVoicesAligned("harbour dance", {&lead, &accordion, &bass, &tambourine});

  MidiSong song{kTicks, 517241, kBeats, {}};  // 116 quarter notes a minute
  song.parts.push_back(MakePart("Lead", 0, 105, 110, 72, lead));
  song.parts.push_back(MakePart("Accordion", 1, 21, 90, 48, accordion));
  song.parts.push_back(MakePart("Bass", 2, 32, 110, 64, bass));
  song.parts.push_back(MakePart("Percussion", 9, 0, 80, 80, tambourine));
  return song;
}

void WriteHarbourDance(const std::filesystem::path& run) {
  SaveMidiFile(ComposeHarbourDance(), run / "data/never_on_sunday.mid");
}

const AssetWriterRegistration kRegistration("data/never_on_sunday.mid", &WriteHarbourDance);

}  // namespace
