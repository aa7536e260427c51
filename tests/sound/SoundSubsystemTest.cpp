#include <functional>
#include <memory>

#include "kernel/Kernel.h"
#include "sound/MusicSegment.h"
#include "sound/MusicTrack.h"
#include "sound/SoundSubsystem.h"
#include "sound/SoundTestSupport.h"

namespace {

std::vector<uint8_t> ShortTune() {
  return MakeMidiFile(0, {{0, 480, 60}}, 960);
}

TEST(SoundSubsystem, LogsOneLineAtStartAndOneAtShutdownEachTime) {
  ScratchDirectory directory;
  for (int scene = 0; scene < 2; ++scene) {
    SoundSubsystem sound;
    EXPECT_EQ(g_SoundSubsystem, &sound);
  }
  EXPECT_EQ(g_SoundSubsystem, nullptr);
  EXPECT_EQ(ReadTextFile("log.txt"),
            "DirectSound subsystem successfully Initialized\n"
            "DirectSound subsystem successfully ShutDown\n"
            "DirectSound subsystem successfully Initialized\n"
            "DirectSound subsystem successfully ShutDown\n");
}

// Restores the audio driver the test run chose once the test is over.
class AudioDriverOverride {
 public:
  explicit AudioDriverOverride(const char* driver) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    m_HadPrevious = previous != nullptr;
    if (m_HadPrevious) m_Previous = previous;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriverOverride() {
    if (m_HadPrevious) {
      setenv("SDL_AUDIODRIVER", m_Previous.c_str(), 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
  }

 private:
  bool m_HadPrevious = false;
  std::string m_Previous;
};

TEST(SoundSubsystem, WithoutASoundDeviceLogsOneLineAndStillPlays) {
  ScratchDirectory directory;
  AudioDriverOverride noDevice("no-such-audio-driver");
  WriteBinaryFile("data/tune.mid", ShortTune());
  {
    SoundSubsystem sound;
    MusicTrack track("data/tune.mid");
    track.Play();
    EXPECT_GT(Loudness(sound.Performance().Render(FramesOf(0.5))), kSilence);
    track.Unload();
  }
  const std::string log = ReadTextFile("log.txt");
  EXPECT_EQ(log.find("No sound device ("), 0u) << log;
  const size_t firstLineEnd = log.find('\n');
  EXPECT_EQ(log.substr(firstLineEnd + 1),
            "DirectSound subsystem successfully Initialized\n"
            "DirectSound subsystem successfully ShutDown\n");
}

TEST(SoundSubsystem, MissingOrDamagedMusicFilesAreFatal) {
  ScratchDirectory directory;
  WriteBinaryFile("data/damaged.mid", {'M', 'T', 'h', 'd', 0, 0});
  SoundSubsystem sound;
  struct Case {
    const char* name;
    std::function<void()> load;
    const char* message;
  };
  const Case cases[] = {
      {"missing track", [] { MusicTrack track("data/none.mid"); },
       "File Not Found : data/none.mid"},
      {"damaged track", [] { MusicTrack track("data/damaged.mid"); },
       "File Not Found : data/damaged.mid"},
      {"missing segment", [] { MusicSegment segment("data/none.mid"); },
       "could not find sound file : data/none.mid"},
      {"damaged segment", [] { MusicSegment segment("data/damaged.mid"); },
       "could not find sound file : data/damaged.mid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.load();
      ADD_FAILURE() << "no fatal error";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(SoundSubsystem, FindsFilesRelativeToTheDirectoryItStartedIn) {
  ScratchDirectory first;
  WriteBinaryFile("data/tune.mid", ShortTune());
  auto sound = std::make_unique<SoundSubsystem>();
  ScratchDirectory second;
  EXPECT_NO_THROW(MusicTrack("data/tune.mid"));

  // The next scene's sound subsystem looks in the new working directory.
  sound = nullptr;
  sound = std::make_unique<SoundSubsystem>();
  EXPECT_THROW(MusicTrack("data/tune.mid"), FatalError);
  WriteBinaryFile(second.Path() / "data/tune.mid", ShortTune());
  EXPECT_NO_THROW(MusicTrack("data/tune.mid"));
}

}  // namespace
