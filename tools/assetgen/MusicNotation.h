#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/MidiWriter.h"

// The pieces are written as note tables in a small text notation, one voice at a time:
//
//   "C5q E5e. F#5s | Bb4h R q C4+E4+G4w"
//
// A token is a pitch (letter, optional # or b, octave; C4 is middle C), several pitches joined
// by '+' for a chord, or R for a rest, followed by its duration: letters w h q e s (whole, half,
// quarter, eighth, sixteenth) and t (an eighth of a triplet), each optionally dotted, added up
// ("hq" is three beats). A trailing '!' accents the note. '|' asserts a bar line: the voice must
// be at the start of a bar there, which catches a miscounted bar at once. Mistakes raise
// std::runtime_error naming the token.
class Voice {
 public:
  Voice(std::uint16_t ticksPerQuarter, std::uint8_t beatsPerBar, std::uint8_t velocity,
        double gate = 0.92);

  Voice& Play(const std::string& notation);
  // Loudness of the notes that follow, 1..127.
  Voice& Dynamic(std::uint8_t velocity);
  // Semitones added to the pitches that follow.
  Voice& Transpose(int semitones);

  std::uint32_t Tick() const { return m_Tick; }
  const std::vector<MidiNote>& Notes() const { return m_Notes; }

 private:
  void PlayToken(const std::string& token);
  std::uint32_t ParseDuration(const std::string& text, const std::string& token) const;
  int ParsePitch(const std::string& text, const std::string& token) const;

  std::uint16_t m_TicksPerQuarter;
  std::uint8_t m_BeatsPerBar;
  std::uint8_t m_Velocity;
  double m_Gate;
  int m_Transpose = 0;
  std::uint32_t m_Tick = 0;
  std::vector<MidiNote> m_Notes;
};

// `text` written `count` times over.
std::string Repeat(const std::string& text, int count);

// Broken chords for accompaniments: for each chord of `chords` (pitches separated by blanks, as
// "C3 E3 G3"), the chord's pitches in the order of `order` (digits indexing the chord, as "0212"
// for an Alberti bass), each lasting `duration`, the whole figure `times` times per chord.
std::string Figure(const std::vector<std::string>& chords, const std::string& order,
                   const std::string& duration, int times);

// For each chord of `chords`, `pattern` with every '%' replaced by the chord's pitches joined by
// '+': "Re %e" over "D4 F#4 A4" is an off-beat chord, "%h" a held one.
std::string Strum(const std::vector<std::string>& chords, const std::string& pattern);

// A part of the song from a finished voice.
MidiPart MakePart(const std::string& name, std::uint8_t channel, std::uint8_t program,
                  std::uint8_t volume, std::uint8_t pan, const Voice& voice);

// Checks that every voice ends on the same tick, so no part runs over or falls short.
void CheckVoicesAligned(const std::string& song, const std::vector<const Voice*>& voices);
