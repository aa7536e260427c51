#pragma once

#include <string>

#include "demo/FrameInput.h"
#include "demo/InputRecording.h"

// Where the frames of a session take their input: the devices, or the recording --replay
// names, and --record-input's file that keeps each frame's input.

// The recording --replay names, loaded and checked before the session starts; its start scene
// must be one of the program's and its layout one of that scene's. False with the reason.
bool LoadReplay(const std::string& path, InputRecording& recording, std::string& error);
// The replay of this session (no frames when there is none), loaded by the entry point.
extern InputRecording g_Replay;
extern bool g_Replaying;

// The session's frames, one input each, recorded when asked, with the menu commands carried out
// between them; a replay carries its recorded commands out again before their frames.
class SessionInput {
 public:
  SessionInput();
  ~SessionInput();
  SessionInput(const SessionInput&) = delete;
  SessionInput& operator=(const SessionInput&) = delete;

  // Opens --record-input's file (if given) for a session that starts in this scene and layout;
  // false when it cannot be created.
  bool Start(const std::string& recordPath, int scene, int layout);
  // The next frame's input: the replay's next frame, or the devices read now (the input
  // subsystem reads them while the window is active). False when the replay has run out.
  bool NextFrame(bool windowActive, FrameInput& input);
  // Completes the recording; false when it could not be written.
  bool Finish();
  // A menu command carried out now, kept for the next frame's record.
  void NoteCommand(int command);

 private:
  InputRecorder m_Recorder;
  bool m_Recording = false;
  std::size_t m_NextReplayed = 0;
};

// Keeps the command in the running session's recording, if there is one.
void NoteSessionCommand(int command);
