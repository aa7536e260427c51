/*
 * Tests the sound subsystem from the outside, through log.txt, standard error, rendered samples
 * and thrown errors. Each test makes a ScratchDirectory before it starts a subsystem, so relative
 * paths such as data/tune.mid and log.txt land in an empty folder. The two helper classes change
 * state of the whole process, the SDL_AUDIODRIVER variable and the standard error descriptor, and
 * put it back in their destructors. They must therefore be declared before the subsystem whose
 * start they are meant to influence.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "kernel/Kernel.h"
#include "sound/MusicSegment.h"
#include "sound/MusicTrack.h"
#include "sound/SoundSubsystem.h"
#include "sound/SoundTestSupport.h"

namespace {

// One note held for ticks 0 to 480 in a piece of 960 ticks: at 960 ticks a second it sounds for
// half a second and the piece lasts one second.
std::vector<uint8_t> ShortTune() {
  return MakeMidiFile(0, {{0, 480, 60}}, 960);
}

TEST(SoundSubsystem, LogsOneLineAtStartAndOneAtShutdownEachTime) {
  ScratchDirectory directory;
  // The second round shows that a later start appends to log.txt instead of replacing it.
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

// Restores the audio driver the test run chose once the test is over; null leaves the choice to
// SDL, which then tries the system's real devices.
class AudioDriverOverride {
 public:
  explicit AudioDriverOverride(const char* driver) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    m_HadPrevious = previous != nullptr;
    // Copied into a string because the later setenv may invalidate the pointer getenv returned.
    if (m_HadPrevious) m_Previous = previous;
    if (driver != nullptr) {
      setenv("SDL_AUDIODRIVER", driver, 1);
    } else {
      unsetenv("SDL_AUDIODRIVER");
    }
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
    // The inner scope destroys the subsystem before log.txt is read, so the shutdown line is
    // already in it.
    SoundSubsystem sound;
    MusicTrack track("data/tune.mid");
    track.Play();
    // These 0.5 seconds are the time the note is held, so silence here would mean that playing
    // depends on a device.
    EXPECT_GT(Loudness(sound.Performance().Render(FramesOf(0.5))), kSilence);
    track.Unload();
  }
  const std::string log = ReadTextFile("log.txt");
  // Position 0 means the log begins with this text; the reason inside the parentheses varies and
  // is left unchecked.
  EXPECT_EQ(log.find("No sound device ("), 0u) << log;
  const size_t firstLineEnd = log.find('\n');
  EXPECT_EQ(log.substr(firstLineEnd + 1),
            "DirectSound subsystem successfully Initialized\n"
            "DirectSound subsystem successfully ShutDown\n");
}

// What the process writes to standard error while it lives goes to a file of the working
// directory instead.
class StandardErrorCapture {
 public:
  StandardErrorCapture() : m_Saved(dup(STDERR_FILENO)) {
    // Text buffered before the capture still goes to the original standard error.
    std::fflush(stderr);
    const int file = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Redirecting the descriptor itself also catches C libraries that write to it without going
    // through C++ streams.
    dup2(file, STDERR_FILENO);
    close(file);
  }
  ~StandardErrorCapture() { Restore(); }
  // Ends the capture and returns what was written.
  std::string Text() {
    Restore();
    return ReadTextFile("stderr.txt");
  }

 private:
  void Restore() {
    // Text() and the destructor both come here; -1 marks the descriptor as already restored, so
    // the second call does nothing.
    if (m_Saved < 0) return;
    // Flushed before switching back, or buffered text would miss the file.
    std::fflush(stderr);
    dup2(m_Saved, STDERR_FILENO);
    close(m_Saved);
    m_Saved = -1;
  }
  int m_Saved;
};

// Without a sound card, the audio libraries' search for a device must not spill onto the
// terminal; where there is one, nothing is printed either.
TEST(SoundSubsystem, StartingOnTheSystemsOwnAudioPrintsNothingOnStandardError) {
  ScratchDirectory directory;
  AudioDriverOverride systemChoice(nullptr);
  StandardErrorCapture capture;
  for (int start = 0; start < 2; ++start) SoundSubsystem sound;
  EXPECT_EQ(capture.Text(), "");
}

TEST(SoundSubsystem, MissingOrDamagedMusicFilesAreFatal) {
  ScratchDirectory directory;
  // The header tag followed by only two of its four length bytes.
  WriteBinaryFile("data/damaged.mid", {'M', 'T', 'h', 'd', 0, 0});
  SoundSubsystem sound;
  struct Case {
    const char* name;
    // Wrapped in a function so that the constructor runs inside the try block below.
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
  // The file exists only under the first directory, so success shows that the path is not resolved
  // against the current one.
  EXPECT_NO_THROW(MusicTrack("data/tune.mid"));

  // The next scene's sound subsystem looks in the new working directory.
  sound = nullptr;
  // The old subsystem is already gone here. Assigning without the reset would construct the new
  // one while the old one still lived.
  sound = std::make_unique<SoundSubsystem>();
  EXPECT_THROW(MusicTrack("data/tune.mid"), FatalError);
  WriteBinaryFile(second.Path() / "data/tune.mid", ShortTune());
  EXPECT_NO_THROW(MusicTrack("data/tune.mid"));
}

}  // namespace
