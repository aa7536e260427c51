// "data/mozart_50.mid", the Dominoes scene's music: our arrangement of the opening of Mozart's
// piano sonata in C major, K. 545 (public domain), with a second theme of our own in G major.
// Piano melody over an Alberti bass, a cello under both. Loops.

#include <string>
#include <vector>

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/MusicNotation.h"

namespace {

constexpr std::uint16_t kTicks = 480;
constexpr std::uint8_t kBeats = 4;

struct Section {
  std::string melody;
  std::vector<std::string> halfBarChords;
  std::string bass;
};

std::vector<std::string> Join(std::vector<std::string> first,
                              const std::vector<std::string>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// The first theme and its falling scales, seven bars that open both of its appearances.
const std::string kOpeningMelody =
    "| C5h E5q G5q | B4q. C5s D5s C5h | A5h G5q C6q | G5q F5s E5s F5s G5s E5h"
    "| A4s B4s C5s D5s E5s F5s G5s A5s G4s A4s B4s C5s D5s E5s F5s G5s"
    "| F4s G4s A4s B4s C5s D5s E5s F5s E4s F4s G4s A4s B4s C5s D5s E5s"
    "| D4s E4s F4s G4s A4s B4s C5s D5s C4s D4s E4s F4s G4s A4s B4s C5s ";
const std::vector<std::string> kOpeningChords = {
    "C4 E4 G4", "C4 E4 G4", "D4 F4 G4", "C4 E4 G4", "C4 F4 A4", "C4 E4 G4", "D4 F4 G4",
    "C4 E4 G4", "F3 A3 C4", "E3 G3 C4", "D3 F3 A3", "C3 E3 A3", "B2 D3 G3", "C3 E3 G3"};
const std::string kOpeningBass =
    "| C3w | G2h C3h | F2h C3h | G2h C3h | F2h E2h | D2h A2h | B2h C3h ";

// The first theme ending on the way to G major.
const Section kTheme = {kOpeningMelody + "| B4e D5e G5e D5e F#5q Rq |",
                        Join(kOpeningChords, {"G2 B2 D3", "D3 F#3 A3"}),
                        kOpeningBass + "| G2h D3h |"};

const Section kSecondTheme = {
    "| D6q B5e G5e D5q G5q | F#5q. G5s A5s G5h | E5e F#5e G5e A5e B5q G5q | A5h D5h"
    "| B5q. A5e G5q E5q | D5q G5q B5q A5q | G5e A5e B5e C6e D6q F5q | E5h. D5q |",
    {"G3 B3 D4", "G3 B3 D4", "A3 D4 F#4", "G3 B3 D4", "G3 C4 E4", "G3 B3 D4", "A3 D4 F#4",
     "A3 D4 F#4", "G3 B3 E4", "G3 C4 E4", "G3 B3 D4", "A3 D4 F#4", "G3 B3 D4", "F3 G3 B3",
     "G3 C4 E4", "F3 G3 B3"},
    "| G2w | D3h G2h | C3h B2h | D3w | E3h C3h | G2h D3h | G2h G2h | C3h G2h |"};

// The first theme again, closing in C.
const Section kReturn = {kOpeningMelody + "| D5q F5q E5h |",
                         Join(kOpeningChords, {"G2 D3 F3", "C3 E3 G3"}),
                         kOpeningBass + "| G2h C3h |"};

const Section kCoda = {"| E5q C5q G4q E4q | F4q A4q C5q F5q | E5q G5q D5q B4q | C5h. Rq |",
                       {"C3 E3 G3", "C3 E3 G3", "C3 F3 A3", "C3 F3 A3", "G2 C3 E3", "G2 D3 F3"},
                       "| C3w | F2w | G2h G2h | C2h. Rq |"};

MidiSong ComposeSonata() {
  Voice melody(kTicks, kBeats, 100);
  Voice alberti(kTicks, kBeats, 70);
  Voice cello(kTicks, kBeats, 64, 0.98);
  const Section* order[] = {&kTheme, &kTheme, &kSecondTheme, &kReturn, &kCoda};
  for (const Section* section : order) {
    melody.Play(section->melody);
    alberti.Play(Figure(section->halfBarChords, "0212", "e", 1));
    cello.Play(section->bass);
  }
  // The coda's last bar: the left hand's final chord in place of the broken ones.
  alberti.Play("C3+E3+G3+C4h. Rq");
  CheckVoicesAligned("sonata", {&melody, &alberti, &cello});

  MidiSong song{kTicks, 535714, kBeats, {}};  // 112 quarter notes a minute
  song.parts.push_back(MakePart("Right hand", 0, 0, 127, 72, melody));
  song.parts.push_back(MakePart("Left hand", 1, 0, 120, 56, alberti));
  song.parts.push_back(MakePart("Cello", 2, 42, 90, 40, cello));
  return song;
}

void WriteSonata(const std::filesystem::path& run) {
  SaveMidiFile(ComposeSonata(), run / "data/mozart_50.mid");
}

const AssetWriterRegistration kRegistration("data/mozart_50.mid", &WriteSonata);

}  // namespace
