/*
 * Reads the text notation into timed notes and builds accompaniment text in that same notation.
 * Play splits the text into tokens, and each one either checks the bar position or adds notes at
 * the voice's current tick and moves it on. That tick, the velocity and the transposition persist
 * between calls, so a voice can be played piece by piece. Figure and Strum only produce strings,
 * whose durations are checked once a voice plays them. When the voices are finished, their ticks
 * are compared and their notes copied into parts.
 */
#include "tools/assetgen/MusicNotation.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

namespace {

// Velocity added by '!', capped at 127: 78 becomes 94, 120 becomes 127.
constexpr int kAccent = 16;

std::runtime_error NotationError(const std::string& token, const std::string& problem) {
  return std::runtime_error("music notation \"" + token + "\": " + problem);
}

// An empty piece between two separators is kept, so "C4++E4" reaches ParsePitch with an empty
// pitch and is rejected there.
std::vector<std::string> SplitOn(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(text);
  while (std::getline(stream, part, separator)) parts.push_back(part);
  return parts;
}

std::vector<std::string> PitchesOf(const std::string& chord) {
  std::vector<std::string> pitches;
  std::istringstream stream(chord);
  for (std::string pitch; stream >> pitch;) pitches.push_back(pitch);
  return pitches;
}

}  // namespace

Voice::Voice(std::uint16_t ticksPerQuarter, std::uint8_t beatsPerBar, std::uint8_t velocity,
             double gate)
    : m_TicksPerQuarter(ticksPerQuarter),
      m_BeatsPerBar(beatsPerBar),
      m_Velocity(velocity),
      m_Gate(gate) {}

Voice& Voice::Play(const std::string& notation) {
  // Bar lines stand on their own even where lines of a table meet without a blank.
  std::string spaced;
  for (char c : notation) spaced += c == '|' ? std::string(" | ") : std::string(1, c);
  std::istringstream stream(spaced);
  std::string token;
  while (stream >> token) PlayToken(token);
  return *this;
}

// Velocity is stored in each note as it is played, so notes already played keep theirs.
Voice& Voice::Dynamic(std::uint8_t velocity) {
  m_Velocity = velocity;
  return *this;
}

// Replaces the previous shift rather than adding to it; Transpose(0) returns to the written pitch.
Voice& Voice::Transpose(int semitones) {
  m_Transpose = semitones;
  return *this;
}

void Voice::PlayToken(const std::string& token) {
  if (token == "|") {
    const std::uint32_t bar = static_cast<std::uint32_t>(m_TicksPerQuarter) * m_BeatsPerBar;
    // With 1920 ticks a bar, a line reached at tick 1680 is reported as 1680 ticks into bar 1. A
    // line at the very start passes, as do two in a row, so phrases may both end and begin with
    // one.
    if (m_Tick % bar != 0) {
      throw NotationError(token, "bar line " + std::to_string(m_Tick % bar) + " ticks into bar " +
                                     std::to_string(m_Tick / bar + 1));
    }
    return;
  }
  // The pitches end where the duration letters begin: after the last octave digit, or after R.
  size_t split = token.find_last_of("0123456789R");
  if (split == std::string::npos) throw NotationError(token, "no pitch");
  const std::string pitches = token.substr(0, split + 1);
  std::string duration = token.substr(split + 1);
  int velocity = m_Velocity;
  // The accent must come off first, as ParseDuration rejects any character it does not know.
  if (!duration.empty() && duration.back() == '!') {
    velocity = std::min(127, velocity + kAccent);
    duration.pop_back();
  }
  const std::uint32_t length = ParseDuration(duration, token);
  if (pitches != "R") {
    // The gate shortens only the sound: an eighth of 240 ticks at 0.97 sounds for 232, and the
    // tick still advances by 240. At least one tick remains, because the MIDI writer refuses notes
    // of zero length.
    const auto sounding = std::max<std::uint32_t>(1, static_cast<std::uint32_t>(length * m_Gate));
    for (const std::string& pitch : SplitOn(pitches, '+')) {
      m_Notes.push_back({m_Tick, sounding, static_cast<std::uint8_t>(ParsePitch(pitch, token)),
                         static_cast<std::uint8_t>(velocity)});
    }
  }
  m_Tick += length;
}

// Divisions drop remainders, so the resolution should divide evenly. At 480, three "t" make 3 *
// 160 = 480, one quarter; at 100 they would make 99 and the next bar line would fail.
std::uint32_t Voice::ParseDuration(const std::string& text, const std::string& token) const {
  if (text.empty()) throw NotationError(token, "no duration");
  const std::uint32_t quarter = m_TicksPerQuarter;
  std::uint32_t total = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    std::uint32_t value = 0;
    switch (text[i]) {
      case 'w':
        value = 4 * quarter;
        break;
      case 'h':
        value = 2 * quarter;
        break;
      case 'q':
        value = quarter;
        break;
      case 'e':
        value = quarter / 2;
        break;
      case 's':
        value = quarter / 4;
        break;
      case 't':
        value = quarter / 3;
        break;
      default:
        throw NotationError(token, "unknown duration letter");
    }
    // A dot lengthens only the letter before it: "h.q" is 1440 + 480 = 1920 ticks. It is consumed
    // here, so a leading or second dot falls to the default case and raises.
    if (i + 1 < text.size() && text[i + 1] == '.') {
      value += value / 2;
      ++i;
    }
    total += value;
  }
  return total;
}

int Voice::ParsePitch(const std::string& text, const std::string& token) const {
  // Octaves begin at C, so A and B lie 9 and 11 semitones above the C of their own number.
  static const int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') throw NotationError(token, "bad pitch");
  int semitone = kSemitoneOfLetter[text[0] - 'A'];
  size_t i = 1;
  for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i) {
    semitone += text[i] == '#' ? 1 : -1;
  }
  // Checking for a digit first keeps std::stoi from failing with an error that does not name the
  // token.
  if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
    throw NotationError(token, "pitch without octave");
  }
  // C4 gives 12 * 5 + 0 = 60 and Bb4 gives 60 + 11 - 1 = 70. The range is tested after
  // transposing, so the caller's cast to eight bits loses nothing.
  const int key = 12 * (std::stoi(text.substr(i)) + 1) + semitone + m_Transpose;
  if (key < 0 || key > 127) throw NotationError(token, "pitch out of range");
  return key;
}

// The blank after each copy keeps the tokens apart; a count of zero or less gives an empty string.
std::string Repeat(const std::string& text, int count) {
  std::string result;
  for (int i = 0; i < count; ++i) result += text + " ";
  return result;
}

std::string Figure(const std::vector<std::string>& chords, const std::string& order,
                   const std::string& duration, int times) {
  std::string result;
  for (const std::string& chord : chords) {
    const std::vector<std::string> pitches = PitchesOf(chord);
    for (int time = 0; time < times; ++time) {
      for (char index : order) {
        const size_t at = static_cast<size_t>(index - '0');
        // A character below '0' turns into a huge unsigned index and is caught here too.
        if (at >= pitches.size()) throw NotationError(chord, "figure reaches past the chord");
        result += pitches[at] + duration + " ";
      }
    }
  }
  return result;
}

// The pattern is copied character by character, so a duration written after '%' lands behind the
// last pitch: "%h" over "D4 A4" gives "D4+A4h".
std::string Strum(const std::vector<std::string>& chords, const std::string& pattern) {
  std::string result;
  for (const std::string& chord : chords) {
    std::string joined;
    for (const std::string& pitch : PitchesOf(chord)) joined += (joined.empty() ? "" : "+") + pitch;
    for (char c : pattern) result += c == '%' ? joined : std::string(1, c);
    result += " ";
  }
  return result;
}

MidiPart MakePart(const std::string& name, std::uint8_t channel, std::uint8_t program,
                  std::uint8_t volume, std::uint8_t pan, const Voice& voice) {
  return {name, channel, program, volume, pan, voice.Notes()};
}

// Ticks count rests as well, so voices are compared by written length and not by their last
// sounding note. With an empty list the loop never reaches front().
void CheckVoicesAligned(const std::string& song, const std::vector<const Voice*>& voices) {
  for (const Voice* voice : voices) {
    if (voice->Tick() != voices.front()->Tick()) {
      throw std::runtime_error(song + ": voices end at " + std::to_string(voices.front()->Tick()) +
                               " and " + std::to_string(voice->Tick()) + " ticks");
    }
  }
}
