/*
 * Supplies one FrameInput per frame, from the devices or from a loaded recording, and can write
 * each one to a new recording. LoadReplay checks a recording before use; Start then opens the
 * output, NextFrame runs once per frame, and Finish closes the output. Menu commands reach the
 * running session through a file-local pointer that the constructor sets and the destructor
 * clears.
 */
#include "demo/SessionInput.h"

#include "demo/MenuCommands.h"
#include "demo/SceneRegistry.h"
#include "input/InputSubsystem.h"

InputRecording g_Replay;
bool g_Replaying = false;

bool LoadReplay(const std::string& path, InputRecording& recording, std::string& error) {
  if (!LoadInputRecording(path, recording, error)) return false;
  const SceneRow* scene = FindSceneByNumber(recording.startScene);
  if (!scene) {
    error =
        "it starts in scene " + std::to_string(recording.startScene) + ", which is none of ours";
    return false;
  }
  // Layout 0 always passes. A scene with three layouts takes 0 to 3, and one without a layout
  // variable takes only 0.
  if (recording.layout < 0 || recording.layout > LayoutCount(*scene)) {
    error = "it starts in layout " + std::to_string(recording.layout) + " of a scene without it";
    return false;
  }
  return true;
}

namespace {

SessionInput* g_SessionInput = nullptr;

}  // namespace

SessionInput::SessionInput() {
  g_SessionInput = this;
}

SessionInput::~SessionInput() {
  g_SessionInput = nullptr;
}

void NoteSessionCommand(int command) {
  if (g_SessionInput) g_SessionInput->NoteCommand(command);
}

void SessionInput::NoteCommand(int command) {
  if (m_Recording) m_Recorder.AddCommand(command);
}

bool SessionInput::Start(const std::string& recordPath, int scene, int layout) {
  if (recordPath.empty()) return true;
  m_Recording = m_Recorder.Open(recordPath, scene, layout);
  return m_Recording;
}

bool SessionInput::NextFrame(bool windowActive, FrameInput& input) {
  if (g_Replaying) {
    if (m_NextReplayed >= g_Replay.frames.size()) return false;
    for (int command : g_Replay.commands[m_NextReplayed]) CarryOutCommand(command);
    input = g_Replay.frames[m_NextReplayed++];
    ApplyMouseInput(input);
  } else {
    if (windowActive && g_InputSubsystem) g_InputSubsystem->Update();
    input = ReadDeviceInput(windowActive);
  }
  // Replayed frames pass here too, so a replay can itself be recorded.
  if (m_Recording) m_Recorder.Add(input);
  return true;
}

bool SessionInput::Finish() {
  return !m_Recording || m_Recorder.Finish();
}
