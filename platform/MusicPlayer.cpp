#include "platform/MusicPlayer.h"

#include "platform/MusicSynthEngine.h"

namespace platform {

namespace {

bool IsChannelMessage(int type) {
  return type >= 0x80 && type < 0xF0;
}

}  // namespace

int MusicSynth::PlayerState::ForwardEvent(void* state, fluid_midi_event_t* event) {
  auto* player = static_cast<PlayerState*>(state);
  // Tempo and other meta events are the FluidSynth player's own business; system exclusive
  // messages could reset the whole synthesiser, so they stay with this player too.
  if (!IsChannelMessage(fluid_midi_event_get_type(event))) return FLUID_OK;
  const int channel = fluid_midi_event_get_channel(event);
  // The event belongs to the FluidSynth player's track: leave it as it was read.
  fluid_midi_event_set_channel(event, player->firstChannel + channel);
  const int result = fluid_synth_handle_midi_event(player->synth, event);
  fluid_midi_event_set_channel(event, channel);
  return result;
}

void MusicSynth::PlayerState::Start(bool loop) {
  player = new_fluid_player(synth);
  if (player == nullptr) return;
  fluid_player_set_playback_callback(player, &ForwardEvent, this);
  fluid_player_add_mem(player, file.data(), file.size());
  fluid_player_set_loop(player, loop ? -1 : 1);
  fluid_player_play(player);
}

void MusicSynth::PlayerState::Halt() {
  if (player == nullptr) return;
  delete_fluid_player(player);
  player = nullptr;
}

std::unique_ptr<MusicPlayer> MusicPlayer::Create(MusicSynth& synth,
                                                 std::vector<unsigned char> midiFile) {
  const int firstChannel = synth.AcquireChannelBlock();
  if (firstChannel < 0) return nullptr;
  auto state = std::make_shared<MusicSynth::PlayerState>(synth.m_Engine->synth, std::move(midiFile),
                                                         firstChannel);
  return std::unique_ptr<MusicPlayer>(new MusicPlayer(synth, std::move(state)));
}

MusicPlayer::MusicPlayer(MusicSynth& synth, std::shared_ptr<MusicSynth::PlayerState> state)
    : m_Synth(synth), m_State(std::move(state)) {}

MusicPlayer::~MusicPlayer() {
  m_Synth.Post(std::move(m_State), MusicSynth::Request::Remove);
}

void MusicPlayer::Play(bool loop) {
  m_Synth.Post(m_State, loop ? MusicSynth::Request::PlayLooping : MusicSynth::Request::PlayOnce);
}

void MusicPlayer::Stop() {
  m_Synth.Post(m_State, MusicSynth::Request::Stop);
}

}  // namespace platform
