// Kernel::Run: the frame loop of the demo application.

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "demo/AutomationOptions.h"
#include "demo/DebugViewDrawing.h"
#include "demo/DebugViewMenu.h"
#include "demo/DemoState.h"
#include "demo/FrameCapture.h"
#include "demo/FrameInput.h"
#include "demo/Logo.h"
#include "demo/MenuCommands.h"
#include "demo/OrbitCamera.h"
#include "demo/PointerHold.h"
#include "demo/SceneHost.h"
#include "demo/SessionInput.h"
#include "demo/SimulationMenu.h"
#include "demo/StatisticsPanel.h"
#include "demo/VideoCapture.h"
#include "demo/builders/WorldHash.h"
#include "input/InputSubsystem.h"
#include "kernel/Kernel.h"
#include "physics/dynamics/PhysicsWorld.h"
#include "platform/Keyboard.h"
#include "platform/Menu.h"
#include "platform/Messages.h"
#include "platform/Window.h"
#include "render/Font.h"
#include "render/GraphicsSubsystem.h"
#include "render/Light.h"
#include "render/MainWindow.h"
#include "render/Material.h"
#include "render/ResourceFactory.h"
#include "render/Texture.h"

namespace {

constexpr int kFrameRate = 60;

// What the loop keeps from its start to its end.
struct LoopResources {
  std::unique_ptr<Texture> logo;
  std::unique_ptr<Light> keyLight;
  std::unique_ptr<Light> fillLight;
  Material sceneMaterial;
};

// Wall-clock figures of the frames drawn, for --stats.
class FrameStats {
 public:
  // The first frame sets both ends of the measured span and later ones move only its end. Frames
  // at 0, 16 and 32 ms give 32 / 2 = 16 ms on average, or 62.5 frames per second.
  void CountFrame() {
    const auto now = std::chrono::steady_clock::now();
    if (m_Frames == 0) m_First = now;
    m_Last = now;
    ++m_Frames;
  }
  int Frames() const { return m_Frames; }
  void Print() const {
    // Frame times are the gaps between frames, so n frames give n - 1 of them.
    const double ms =
        m_Frames > 1
            ? std::chrono::duration<double, std::milli>(m_Last - m_First).count() / (m_Frames - 1)
            : 0.0;
    std::printf("frames: %d, mean frame time: %.3f ms, frames per second: %.1f\n", m_Frames, ms,
                ms > 0.0 ? 1000.0 / ms : 0.0);
    std::fflush(stdout);
  }

 private:
  int m_Frames = 0;
  std::chrono::steady_clock::time_point m_First;
  std::chrono::steady_clock::time_point m_Last;
};

// A failure of what the automation options asked for: logged (logText), told (message) and the
// exit status 1.
void ReportAutomationFailure(const char* logText, const char* message, const std::string& file) {
  Kernel::LogLine("%s %s", logText, file.c_str());
  std::fprintf(stderr, "pellix-demos: %s %s\n", message, file.c_str());
  g_AutomationFailed = true;
}

void StartLoop(SceneHost& host, LoopResources& loop) {
  for (int id : {command::kModeRun, command::kDominoes1, command::kTexturing, command::kLighting,
                 command::kLockFrameRate}) {
    SetMenuCheck(id, true);
  }
  g_Graphics->m_Window->m_Handle->SetTitle("Pellix Physics Demos");
  loop.logo = g_ResourceFactory->LoadTexture("data/logo.tga");
  loop.keyLight = std::make_unique<Light>(Vector3(1, 1, 1), Color(1, 1, 1, 1), Color(0, 0, 0, 1),
                                          Color(0.2f, 0, 0, 1));
  loop.fillLight = std::make_unique<Light>(Vector3(1, -1, -1), Color(1, 1, 1, 1), Color(0, 0, 0, 1),
                                           Color(0.6f, 0.3f, 0.5f, 0.3f));
  loop.sceneMaterial = g_DefaultMaterial;
  loop.sceneMaterial.m_Ambient = Color(0.3f, 0.3f, 0.3f, 0.3f);

  // The start scene of the automation options (or of the replayed recording) takes the menu's
  // check mark as its command would.
  AutomationOptions start = g_Automation;
  if (g_Replaying) {
    start.startScene = g_Replay.startScene;
    start.variant = g_Replay.layout;
  }
  const int startCommand = ApplyStartScene(start);
  if (startCommand != LastCommand) {
    SetMenuCheck(LastCommand, false);
    SetMenuCheck(startCommand, true);
    LastCommand = static_cast<std::uint16_t>(startCommand);
  }
  // Hidden at the start; --stats has the worlds time their steps from the first frame on.
  ShowStatisticsPanel(false);
  g_Graphics->m_Window->m_Handle->SetInfoPanel(&StatisticsPanel());
  host.SetWorkerThreads(g_Automation.threads);
  host.SwitchScene(start.startScene < 0 ? kStartScene : start.startScene);
  if (g_Automation.paused) host.Simulation().SetPaused(true);
  SetDebugViews(g_Automation.debugViews);
  if (g_Automation.unlocked) {
    FrameRateLocked = false;
    SetMenuCheck(command::kLockFrameRate, false);
  }
  if (g_Automation.unlit) {
    LightingEnabled = false;
    SetMenuCheck(command::kLighting, false);
  }
  // A recording asked for on the command line that cannot be written ends the session at once.
  if (!g_Automation.video.empty() && !StartVideoRecording(g_Automation.video)) {
    std::fprintf(stderr, "pellix-demos: %s\n", VideoRecordingError().c_str());
    g_AutomationFailed = true;
    g_Running = false;
  }
  ShowSimulationChecks();
  // A replay carries out the recorded commands, these among them.
  for (int id : g_Replaying ? std::vector<int>() : g_Automation.commands) {
    platform::PostMessage(g_Graphics->m_Window->m_Handle, platform::MessageKind::Command,
                          static_cast<std::uintptr_t>(id), 0);
  }
}

void LightTheScene(const Camera& camera, LoopResources& loop) {
  const Vector3& forward = camera.m_Forward;
  loop.keyLight->m_Direction = forward;
  loop.fillLight->m_Direction = Vector3(-forward.x, -forward.y, -forward.z);
  loop.keyLight->Apply();
  loop.fillLight->Apply();
  loop.sceneMaterial.Apply();
}

void DrawOverlay(SceneHost& host, LoopResources& loop) {
  g_Graphics->BeginOverlay();
  g_Graphics->DisableLighting();
  g_Graphics->EnableBlending();
  g_Graphics->EnableTexturing();
  g_Graphics->DisableWireframe();
  g_Graphics->DisableDepthTest();
  DrawText(10, 10, "%d", g_Kernel->GetFramesPerSecond());
  // In the top left corner, clear of every scene's lines.
  if (host.Simulation().IsPaused()) DrawText(10, g_Graphics->m_Height - 40, "Paused");
  host.DrawOverlay();
  loop.logo->Bind();
  DrawLogo();
  loop.logo->Unbind();
  g_Graphics->DisableBlending();
  g_Graphics->EnableDepthTest();
  g_Graphics->EndOverlay();
}

// The overlay leaves lighting off, texturing on and wireframe off, so only options that differ
// from that need a call. A change to the state the overlay leaves behind needs a matching change
// here.
void ReapplyOptions() {
  if (LightingEnabled) g_Graphics->EnableLighting();
  if (!TexturingEnabled) g_Graphics->DisableTexturing();
  if (WireframeEnabled) g_Graphics->EnableWireframe();
}

bool IsMenuOpen() {
  const platform::Menu* menu = g_Graphics->m_Window->m_Handle->GetMenu();
  return menu != nullptr && menu->IsOpen();
}

void DrawFrame(SceneHost& host, LoopResources& loop, const FrameInput& input) {
  host.BeginFrame(input);
  HandleSimulationKeys();
  host.HandleInput();
  UpdateOrbitCamera(host, input.windowActive);
  g_Graphics->Clear();
  g_Graphics->BeginScene();
  host.m_Camera.Apply();
  host.SetCamera(host.m_Camera);
  g_Graphics->UpdateFrustum();
  LightTheScene(host.m_Camera, loop);
  host.Tick(RenderingDisabled);
  DrawDebugViews();
  RefreshStatisticsPanel(g_Graphics->m_Height);
  DrawOverlay(host, loop);
  ReapplyOptions();
  g_Graphics->EndScene();
}

// Escape held in the active window ends the session, unless that Escape closed an open menu or
// gave back the pointer a scene held: then it counts only once released.
bool EscapeEndsSession(bool windowActive) {
  static bool s_EscapeTaken = false;
  if (!platform::IsKeyHeld(platform::Key::Escape)) {
    s_EscapeTaken = false;
    return false;
  }
  if (!windowActive) return false;
  if (IsPointerHeld()) {
    ReleasePointer();
    s_EscapeTaken = true;
  }
  if (IsMenuOpen()) s_EscapeTaken = true;
  return !s_EscapeTaken;
}

// With --stats, the fingerprint of the scene's world as the session leaves it: a replay ends with
// the recorded session's.
void PrintWorldHash(const SceneHost& host) {
  const PhysicsWorld* world = host.GetWorld();
  std::printf("world hash: %s\n",
              world ? FormatWorldHash(HashWorldState(*world)).c_str() : "none (no world)");
  std::fflush(stdout);
}

// The start scene and its layout, as a recording keeps them.
void StartRecording(const SceneHost& host, SessionInput& session) {
  const SceneRow* row = host.CurrentRow();
  const int layout = row && row->variant ? *row->variant : 0;
  if (session.Start(g_Automation.recordInput, host.CurrentScene(), layout)) return;
  ReportAutomationFailure("Could not write the input recording",
                          "could not write the input recording", g_Automation.recordInput);
}

void EndLoop(SceneHost& host, LoopResources& loop) {
  if (IsRecordingVideo() && !StopVideoRecording() && !g_Automation.video.empty()) {
    std::fprintf(stderr, "pellix-demos: %s\n", VideoRecordingError().c_str());
    g_AutomationFailed = true;
  }
  g_Graphics->m_Window->m_Handle->SetInfoPanel(nullptr);
  host.ShutdownScene();
  loop.logo.reset();
  loop.fillLight.reset();
  loop.keyLight.reset();
}

}  // namespace

void Kernel::Run() {
  SceneHost host;
  LoopResources loop;
  StartLoop(host, loop);
  FrameTimer frameLimiter;
  frameLimiter.SetRate(kFrameRate);
  if (LightingEnabled) g_Graphics->EnableLighting();

  SessionInput session;
  StartRecording(host, session);
  FrameCapture capture;
  FrameStats stats;
  if (!PumpMessages()) {
    for (;;) {
      const bool drawing = frameLimiter.IsFrameDue() || !FrameRateLocked;
      // The pointer is let go before the devices are read when the window or a menu takes it.
      if (drawing && (!m_Active || IsMenuOpen())) ReleasePointer();
      FrameInput input;
      if (drawing && !session.NextFrame(m_Active, input)) {
        // The replay has run out: the session ends as the Exit command ends it.
        g_Running = false;
      } else if (drawing) {
        DrawFrame(host, loop, input);
        if (!g_Automation.screenshot.empty()) {
          capture.Capture();
        }
        RecordVideoFrame();
        g_Graphics->Present();
        stats.CountFrame();
        // A frame count given on the command line ends the session as the Exit command does.
        if (stats.Frames() == g_Automation.frames) g_Running = false;
      }
      if (EscapeEndsSession(m_Active)) break;
      if (PumpMessages()) break;
      // With the lock on, sleep until the next frame is due or a message arrives.
      if (FrameRateLocked) platform::WaitForMessage(frameLimiter.MillisecondsUntilDue());
    }
  }
  if (g_Automation.stats) PrintWorldHash(host);
  EndLoop(host, loop);
  if (!session.Finish()) {
    ReportAutomationFailure("Could not write the input recording",
                            "could not write the input recording", g_Automation.recordInput);
  }
  if (!g_Automation.screenshot.empty() && !capture.SavePng(g_Automation.screenshot)) {
    ReportAutomationFailure("Could not save the screenshot", "could not save the screenshot",
                            g_Automation.screenshot);
  }
  if (g_Automation.stats) {
    stats.Print();
    PrintStepPhaseMeans(stdout);
  }
}
