// Kernel::Run: the frame loop of the demo application.

#include <chrono>
#include <cstdio>
#include <memory>

#include "demo/AutomationOptions.h"
#include "demo/DebugViewDrawing.h"
#include "demo/DebugViewMenu.h"
#include "demo/DemoState.h"
#include "demo/FrameCapture.h"
#include "demo/Logo.h"
#include "demo/MenuCommands.h"
#include "demo/OrbitCamera.h"
#include "demo/SimulationMenu.h"
#include "demo/StatisticsPanel.h"
#include "demo/builders/SceneWorldSettings.h"
#include "demo/builders/SimulationControl.h"
#include "demo/builders/WorldWatch.h"
#include "input/InputSubsystem.h"
#include "kernel/Kernel.h"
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

// Brings the menu, the scene and the options to their starting state. Default check marks are set
// first, and the automation options then correct those that differ.
void StartLoop(LoopResources& loop) {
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

  FillSceneTable();
  // The start scene of the automation options takes the menu's check mark as its command would.
  const int startCommand = ApplyStartScene(g_Automation);
  // LastCommand has to move together with the check mark, because the next menu command clears the
  // mark of whatever LastCommand names.
  if (startCommand != LastCommand) {
    SetMenuCheck(LastCommand, false);
    SetMenuCheck(startCommand, true);
    LastCommand = static_cast<std::uint16_t>(startCommand);
  }
  // Hidden at the start; --stats has the worlds time their steps from the first frame on.
  ShowStatisticsPanel(false);
  g_Graphics->m_Window->m_Handle->SetInfoPanel(&StatisticsPanel());
  // Scene 0 is a valid table entry, so only a negative number means that none was given: -1 starts
  // kDominoesScene, 0 starts kEmptyScene0.
  SwitchScene(g_Automation.startScene < 0 ? kDominoesScene : g_Automation.startScene);
  if (g_Automation.paused) {
    g_SimulationControl.SetPaused(true);
    ShowSimulationChecks();
  }
  SetDebugViews(g_Automation.debugViews);
  if (g_Automation.unlocked) {
    FrameRateLocked = false;
    SetMenuCheck(command::kLockFrameRate, false);
  }
  // Clearing the flag is enough here, since Run enables lighting after this function only if the
  // flag is still set.
  if (g_Automation.unlit) {
    LightingEnabled = false;
    SetMenuCheck(command::kLighting, false);
  }
  // The commands are posted rather than called, so they wait in the queue and take the same path
  // through WindowProcedure as chosen menu items. Run pumps messages once before its first frame.
  for (int id : g_Automation.commands) {
    platform::PostMessage(g_Graphics->m_Window->m_Handle, platform::MessageKind::Command,
                          static_cast<std::uintptr_t>(id), 0);
  }
}

// The two lights follow the camera from opposite sides: a forward of (0, 0, -1) gives the fill
// light (0, 0, 1). This must come after UpdateOrbitCamera, or the lights would lag a frame behind
// the view.
void LightTheScene(LoopResources& loop) {
  const Vector3& forward = g_Camera.m_Forward;
  loop.keyLight->m_Direction = forward;
  loop.fillLight->m_Direction = Vector3(-forward.x, -forward.y, -forward.z);
  loop.keyLight->Apply();
  loop.fillLight->Apply();
  loop.sceneMaterial.Apply();
}

// Sets the state that text and logo need whatever the menu options say, so ReapplyOptions has to
// follow before the next scene is drawn. Depth test and blending are put back here.
void DrawOverlay(LoopResources& loop) {
  g_Graphics->BeginOverlay();
  g_Graphics->DisableLighting();
  g_Graphics->EnableBlending();
  g_Graphics->EnableTexturing();
  g_Graphics->DisableWireframe();
  g_Graphics->DisableDepthTest();
  DrawText(10, 10, "%d", g_Kernel->GetFramesPerSecond());
  if (CurrentSceneCallbacks.DrawOverlay) CurrentSceneCallbacks.DrawOverlay();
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

void DrawFrame(LoopResources& loop, bool windowActive) {
  // Drops the world of the previous frame, so that the debug views cannot draw one that this
  // frame's tick did not report.
  g_WorldWatch.Forget();
  // Input is read before the keys, the scene's input callback and the camera use it. An inactive
  // window skips the update, though the scene goes on ticking.
  if (windowActive) g_InputSubsystem->Update();
  HandleSimulationKeys();
  if (CurrentSceneCallbacks.HandleInput) CurrentSceneCallbacks.HandleInput(SceneMode);
  UpdateOrbitCamera(windowActive);
  g_Graphics->Clear();
  g_Graphics->BeginScene();
  g_Camera.Apply();
  if (CurrentSceneCallbacks.SetCamera) CurrentSceneCallbacks.SetCamera(g_Camera);
  // The frustum is computed once the camera has been applied, and before the tick that draws the
  // scene.
  g_Graphics->UpdateFrustum();
  LightTheScene(loop);
  if (CurrentSceneCallbacks.Tick) {
    CurrentSceneCallbacks.Tick(kSceneTimeStep, SceneMode, RenderingDisabled);
  }
  DrawDebugViews();
  RefreshStatisticsPanel(g_Graphics->m_Height);
  DrawOverlay(loop);
  ReapplyOptions();
  g_Graphics->EndScene();
}

bool IsMenuOpen() {
  const platform::Menu* menu = g_Graphics->m_Window->m_Handle->GetMenu();
  return menu != nullptr && menu->IsOpen();
}

// Escape held in the active window ends the session, unless that Escape closed an open menu:
// then it counts only once released.
bool EscapeEndsSession(bool windowActive) {
  // Kept between calls, because the menu closes while the key is still down. Without it, the next
  // call would see Escape held and no open menu, and one key press would both close the menu and
  // end the session.
  static bool s_EscapeClosedMenu = false;
  // Tested before the window's activity, so letting go of the key in an inactive window clears the
  // flag too.
  if (!platform::IsKeyHeld(platform::Key::Escape)) {
    s_EscapeClosedMenu = false;
    return false;
  }
  if (!windowActive) return false;
  if (IsMenuOpen()) s_EscapeClosedMenu = true;
  return !s_EscapeClosedMenu;
}

void EndLoop(LoopResources& loop) {
  // The window was given a pointer to the panel, so it is detached before the scene shuts down.
  g_Graphics->m_Window->m_Handle->SetInfoPanel(nullptr);
  if (CurrentSceneCallbacks.Shutdown) CurrentSceneCallbacks.Shutdown(SceneMode);
  // Released here, while the renderer still runs, rather than when Run returns.
  loop.logo.reset();
  loop.fillLight.reset();
  loop.keyLight.reset();
}

}  // namespace

void Kernel::Run() {
  LoopResources loop;
  StartLoop(loop);
  FrameTimer frameLimiter;
  frameLimiter.SetRate(kFrameRate);
  if (LightingEnabled) g_Graphics->EnableLighting();

  FrameCapture capture;
  FrameStats stats;
  // A true result from PumpMessages ends the session; if the first call gives it, no frame is
  // drawn and only the clean-up below runs.
  if (!PumpMessages()) {
    for (;;) {
      // Asked on every pass, outside the condition below, so the limiter is polled with the lock
      // off as well.
      const bool due = frameLimiter.IsFrameDue();
      if (due || !FrameRateLocked) {
        DrawFrame(loop, m_Active);
        // The user can quit at any time, so which frame is the last is not known in advance and
        // each one is captured.
        if (!g_Automation.screenshot.empty()) {
          capture.Capture();
        }
        g_Graphics->Present();
        // Counting comes before the comparison, so the count is at least 1 there and the default
        // of 0 frames does not end the session.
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
  EndLoop(loop);
  // The captured pixels are held in memory, so the image can be written after the scene has gone.
  if (!g_Automation.screenshot.empty() && !capture.SavePng(g_Automation.screenshot)) {
    LogLine("Could not save the screenshot %s", g_Automation.screenshot.c_str());
    std::fprintf(stderr, "pellix-demos: could not save the screenshot %s\n",
                 g_Automation.screenshot.c_str());
    g_AutomationFailed = true;
  }
  if (g_Automation.stats) {
    stats.Print();
    PrintStepPhaseMeans(stdout);
  }
}
