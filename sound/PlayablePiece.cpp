// The piece handed to the synthesiser: one track, notes within the bounds, never too short.

#include <cmath>
#include <deque>

#include "sound/MidiEvent.h"

namespace {

constexpr std::uint32_t kDefaultMicrosecondsPerQuarter = 500000;
// The longest delta time the file format can store.
constexpr std::uint32_t kMaxDelta = 0x0FFFFFFF;
constexpr int kChannels = 16;
constexpr int kKeys = 128;
constexpr std::uint8_t kAllSoundOff = 120;
constexpr std::uint8_t kAllNotesOff = 123;

// Decides which note-ons the synthesiser is given. A note counts while it is held, and at least
// for kNoteWindowSeconds from its start (its release still sounds, and a burst of short notes
// costs as much as a chord).
class NoteBound {
 public:
  bool Admit(const MidiEvent& event, double seconds) {
    const int kind = event.status & 0xF0;
    const int channel = event.status & 0x0F;
    if (kind == 0x90 && event.data2 > 0) {
      while (!m_Lingering.empty() && m_Lingering.front() <= seconds - kNoteWindowSeconds) {
        m_Lingering.pop_front();
      }
      if (m_HeldTotal + static_cast<int>(m_Lingering.size()) >= kMaxNotesAtOnce) return false;
      ++m_Held[channel][event.data1];
      ++m_HeldTotal;
      m_StartOf[channel][event.data1] = seconds;
    } else if (kind == 0x80 || kind == 0x90) {
      Release(channel, event.data1, seconds);
    } else if (kind == 0xB0 && (event.data1 == kAllSoundOff || event.data1 == kAllNotesOff)) {
      for (int key = 0; key < kKeys; ++key) Release(channel, key, seconds);
    }
    return true;
  }

 private:
  void Release(int channel, int key, double seconds) {
    int& held = m_Held[channel][key];
    if (held > 0 && seconds - m_StartOf[channel][key] < kNoteWindowSeconds) {
      m_Lingering.insert(m_Lingering.end(), held, m_StartOf[channel][key]);
    }
    m_HeldTotal -= held;
    held = 0;
  }

  int m_Held[kChannels][kKeys] = {};
  double m_StartOf[kChannels][kKeys] = {};
  int m_HeldTotal = 0;
  // Starts of released notes, still within their window.
  std::deque<double> m_Lingering;
};

class TrackWriter {
 public:
  void Append(std::uint32_t tick, std::initializer_list<std::uint8_t> bytes) {
    std::uint32_t delta = tick - m_Tick;
    // A gap the format cannot store in one delta is bridged by empty text events.
    while (delta > kMaxDelta) {
      AppendVariableLength(kMaxDelta);
      m_Bytes.insert(m_Bytes.end(), {0xFF, 0x01, 0x00});
      delta -= kMaxDelta;
    }
    AppendVariableLength(delta);
    m_Bytes.insert(m_Bytes.end(), bytes);
    m_Tick = tick;
  }
  void AppendTempo(std::uint32_t tick, std::uint32_t microsecondsPerQuarter) {
    Append(tick, {0xFF, 0x51, 0x03, static_cast<std::uint8_t>(microsecondsPerQuarter >> 16),
                  static_cast<std::uint8_t>(microsecondsPerQuarter >> 8),
                  static_cast<std::uint8_t>(microsecondsPerQuarter)});
  }
  const std::vector<std::uint8_t>& Bytes() const { return m_Bytes; }

 private:
  void AppendVariableLength(std::uint32_t value) {
    std::uint8_t groups[4];
    int count = 0;
    do {
      groups[count++] = value & 0x7F;
      value >>= 7;
    } while (value != 0);
    while (count > 1) m_Bytes.push_back(groups[--count] | 0x80);
    m_Bytes.push_back(groups[0]);
  }

  std::vector<std::uint8_t> m_Bytes;
  std::uint32_t m_Tick = 0;
};

void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

void WritePlayablePiece(const std::vector<MidiEvent>& events, std::uint32_t endTick,
                        int ticksPerQuarter, MidiFileInfo& info, std::vector<std::uint8_t>& file) {
  TrackWriter track;
  NoteBound notes;
  double secondsPerTick = kDefaultMicrosecondsPerQuarter * 1e-6 / ticksPerQuarter;
  double seconds = 0.0;
  std::uint32_t timedTick = 0;
  for (const MidiEvent& event : events) {
    seconds += (event.tick - timedTick) * secondsPerTick;
    timedTick = event.tick;
    if (event.status == MidiEvent::kTempo) {
      secondsPerTick = event.microsecondsPerQuarter * 1e-6 / ticksPerQuarter;
      track.AppendTempo(event.tick, event.microsecondsPerQuarter);
    } else if (!notes.Admit(event, seconds)) {
      info.cut = true;
    } else if (DataBytesOf(event.status) == 1) {
      track.Append(event.tick, {event.status, event.data1});
    } else {
      track.Append(event.tick, {event.status, event.data1, event.data2});
    }
  }
  seconds += (endTick - timedTick) * secondsPerTick;
  info.lengthTicks = endTick;
  info.lengthSeconds = seconds;

  std::uint32_t lastTick = endTick;
  if (seconds < kMinPieceSeconds) {
    // At the default tempo the silence needs at most two seconds' worth of ticks.
    track.AppendTempo(endTick, kDefaultMicrosecondsPerQuarter);
    const double defaultSecondsPerTick = kDefaultMicrosecondsPerQuarter * 1e-6 / ticksPerQuarter;
    lastTick +=
        static_cast<std::uint32_t>(std::ceil((kMinPieceSeconds - seconds) / defaultSecondsPerTick));
  }
  track.Append(lastTick, {0xFF, 0x2F, 0x00});

  file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
  AppendBigEndian(file, static_cast<std::uint32_t>(ticksPerQuarter), 2);
  file.insert(file.end(), {'M', 'T', 'r', 'k'});
  AppendBigEndian(file, static_cast<std::uint32_t>(track.Bytes().size()), 4);
  file.insert(file.end(), track.Bytes().begin(), track.Bytes().end());
}
