// "data/mozart.mid", the Stress test scene's music: our arrangement of the opening of Mozart's
// Serenade in G major, K. 525 (public domain), continued with a middle section of our own in
// D major. Violins carry the tune, violas and second violins the repeated chords, cellos and
// basses the ground. Loops.

#include <string>

#include "tools/assetgen/AssetWriter.h"
#include "tools/assetgen/MusicNotation.h"

namespace {

constexpr std::uint16_t kTicks = 480;
constexpr std::uint8_t kBeats = 4;

// The call in octaves that every instrument plays together.
const std::string kCall =
    "| G5q Re D5e G5q Re D5e | G5e D5e G5e B5e D6q Rq"
    "| C6q Re A5e C6q Re A5e | C6e A5e F#5e A5e D5q Rq |";

const std::string kAnswerMelody =
    "| G5q G5e. B5s A5e. G5s G5e. F#5s | F#5q F#5e. A5s C6e. F#5s A5e. G5s"
    "| G5q G5e. B5s A5e. G5s G5e. F#5s | D5e F#5e A5e C6e B5q G5q |";
const std::string kAnswerChords = Strum({"B3 D4", "C4 D4", "B3 D4"}, Repeat("%e", 8)) +
                                  Strum({"C4 F#4", "B3 D4"}, Repeat("%e", 4));
const std::string kAnswerBass =
    "| G2q G2q G2q G2q | D2q D2q D2q D2q | G2q G2q G2q G2q | D2q D2q G2q G2q |";

const std::string kMiddleMelody =
    "| A5h F#5q D5q | E5q. F#5e G5q E5q | F#5q. G5e A5q D6q | C#6h B5q A5q"
    "| B5q. A5e G5q B5q | A5q. G5e F#5q A5q | G5e F#5e E5e D5e C#5q E5q | D5h D5q Rq |";
const std::string kMiddleChords =
    Strum({"D4 F#4", "C#4 G4", "D4 F#4", "C#4 E4", "B3 D4", "A3 D4", "C#4 G4"}, Repeat("%e", 8)) +
    Strum({"A3 D4", "A3 C4"}, Repeat("%e", 4));
const std::string kMiddleBass =
    "| D3q A2q D3q A2q | A2q E3q A2q E3q | D3q A2q D3q A2q | A2q E2q A2q C#3q"
    "| G2q D3q G2q D3q | F#2q A2q D3q A2q | A2q A2q A2q A2q | D3h D2h |";

const std::string kCodaMelody =
    "| G5e D5e G5e B5e D6q B5q | C6e A5e F#5e A5e D5q F#5q | G5q D5q B4q D5q | G5h G4h |";
const std::string kCodaChords =
    Strum({"B3 D4", "C4 D4", "B3 D4"}, Repeat("%e", 8)) + "B3+D4+G4h Rh";
const std::string kCodaBass = "| G2q G2q G2q G2q | D2q D2q D2q D2q | G2q D2q G2q D2q | G2h G1h |";

MidiSong ComposeSerenade() {
  Voice violins(kTicks, kBeats, 88, 0.85);
  Voice inner(kTicks, kBeats, 60, 0.7);
  Voice basses(kTicks, kBeats, 76, 0.8);
  for (int pass = 0; pass < 3; ++pass) {
    violins.Play(kCall).Play(kAnswerMelody);
    inner.Transpose(-12).Play(kCall).Transpose(0).Play(kAnswerChords);
    basses.Transpose(-24).Play(kCall).Transpose(0).Play(kAnswerBass);
    if (pass == 2) break;
    violins.Play(kMiddleMelody);
    inner.Play(kMiddleChords);
    basses.Play(kMiddleBass);
  }
  violins.Play(kCodaMelody);
  inner.Play(kCodaChords);
  basses.Play(kCodaBass);
  CheckVoicesAligned("serenade", {&violins, &inner, &basses});

  MidiSong song{kTicks, 476190, kBeats, {}};  // 126 quarter notes a minute
  song.parts.push_back(MakePart("Violins", 0, 40, 90, 44, violins));
  song.parts.push_back(MakePart("Violas", 1, 48, 64, 80, inner));
  song.parts.push_back(MakePart("Cellos and basses", 2, 48, 80, 64, basses));
  return song;
}

void WriteSerenade(const std::filesystem::path& run) {
  SaveMidiFile(ComposeSerenade(), run / "data/mozart.mid");
}

const AssetWriterRegistration kRegistration("data/mozart.mid", &WriteSerenade);

}  // namespace
