#include "platform/MusicPlayer.h"

#include "platform/MusicSynthEngine.h"

namespace platform {

namespace {

bool IsChannelMessage(int type) {
  return type >= 0x80 && type < 0xF0;
}

}  // namespace

std::unique_ptr<MusicPlayer> MusicPlayer::Create(MusicSynth& synth,
                                                 std::vector<unsigned char> midiFile) {
  auto lock = synth.Lock();
  const int firstChannel = synth.AcquireChannelBlock();
  if (firstChannel < 0) return nullptr;
  return std::unique_ptr<MusicPlayer>(new MusicPlayer(synth, std::move(midiFile), firstChannel));
}

MusicPlayer::MusicPlayer(MusicSynth& synth, std::vector<unsigned char> midiFile, int firstChannel)
    : m_Synth(synth), m_File(std::move(midiFile)), m_FirstChannel(firstChannel) {}

MusicPlayer::~MusicPlayer() {
  auto lock = m_Synth.Lock();
  DeletePlayer();
  m_Synth.ReleaseChannelBlock(m_FirstChannel);
}

void MusicPlayer::Play(bool loop) {
  auto lock = m_Synth.Lock();
  // A fresh FluidSynth player per start: restarting or stopping one in place sends "all notes
  // off" to every channel of the synthesiser, which would cut into the other players' music.
  DeletePlayer();
  m_Synth.ResetChannelBlock(m_FirstChannel);
  m_Player = new_fluid_player(m_Synth.m_Engine->synth);
  if (m_Player == nullptr) return;
  fluid_player_set_playback_callback(m_Player, &MusicPlayer::ForwardEvent, this);
  fluid_player_add_mem(m_Player, m_File.data(), m_File.size());
  fluid_player_set_loop(m_Player, loop ? -1 : 1);
  fluid_player_play(m_Player);
}

void MusicPlayer::Stop() {
  auto lock = m_Synth.Lock();
  DeletePlayer();
  m_Synth.ResetChannelBlock(m_FirstChannel);
}

int MusicPlayer::ForwardEvent(void* player, fluid_midi_event_t* event) {
  auto* self = static_cast<MusicPlayer*>(player);
  // Tempo and other meta events are the FluidSynth player's own business; system exclusive
  // messages could reset the whole synthesiser, so they stay with this player too.
  if (!IsChannelMessage(fluid_midi_event_get_type(event))) return FLUID_OK;
  const int channel = fluid_midi_event_get_channel(event);
  // The event belongs to the FluidSynth player's track: leave it as it was read.
  fluid_midi_event_set_channel(event, self->m_FirstChannel + channel);
  const int result = fluid_synth_handle_midi_event(self->m_Synth.m_Engine->synth, event);
  fluid_midi_event_set_channel(event, channel);
  return result;
}

void MusicPlayer::DeletePlayer() {
  if (m_Player == nullptr) return;
  delete_fluid_player(m_Player);
  m_Player = nullptr;
}

}  // namespace platform
