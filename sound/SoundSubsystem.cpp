#include "sound/SoundSubsystem.h"

#include <system_error>

#include "kernel/Kernel.h"

SoundSubsystem* g_SoundSubsystem = nullptr;

namespace {

// Where the working directory cannot be read, names are looked up in whatever directory is
// current when a file is loaded.
std::filesystem::path CurrentDirectory() {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::current_path(error);
  return error ? std::filesystem::path() : directory;
}

// The synthesiser library's warnings (a flood of them for some files) reach the log once each.
void LogSynthMessage(const char* text) {
  Kernel::LogLine("Synthesiser %s", text);
}

}  // namespace

SoundSubsystem::SoundSubsystem() {
  g_SoundSubsystem = this;
  platform::MusicSynth::SetMessageSink(&LogSynthMessage);
  m_Performance = platform::MusicSynth::Create(platform::kGeneralMidiSoundFont);
  if (!m_Performance) Fail("Couldn't create DirectMusic preformance object");
  m_Output = platform::AudioOutput::Open(*m_Performance);
  if (!m_Output) Fail("Couldn't initialize DirectXAudio");
  if (!m_Output->FallbackReason().empty()) {
    Kernel::LogLine("No sound device (%s): music plays on the silent audio driver",
                    m_Output->FallbackReason().c_str());
  }
  m_Loader = std::make_unique<MusicLoader>(CurrentDirectory());
  Kernel::LogLine("DirectSound subsystem successfully Initialized");
}

SoundSubsystem::~SoundSubsystem() {
  // The output's audio thread renders from the performance, so it stops first.
  m_Output.reset();
  m_Performance.reset();
  m_Loader.reset();
  Kernel::LogLine("DirectSound subsystem successfully ShutDown");
  g_SoundSubsystem = nullptr;
}

std::unique_ptr<platform::MusicPlayer> SoundSubsystem::LoadMusic(const char* name) {
  std::vector<std::uint8_t> file;
  if (!m_Loader->Load(name, file)) return nullptr;
  return platform::MusicPlayer::Create(*m_Performance, std::move(file));
}

void SoundSubsystem::Fail(const char* message) {
  // No destructor runs for a constructor that throws; the singleton must not point at it.
  g_SoundSubsystem = nullptr;
  Kernel::Fatal("%s", message);
}
