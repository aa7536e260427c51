/*
 * Runs a real kernel around just the input parts, so that tests can feed made-up mouse events
 * through SDL's queue. The kernel's start and stop hooks are defined here and create and destroy
 * the two input objects. Set-up needs its order: a private working directory, the settings file in
 * it, SDL's video subsystem, then the kernel. Tests push events, pump them and read the results or
 * the log.
 */
#include "InputFixture.h"

#include <SDL.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "demo/ResourceScript.h"
#include "input/InputState.h"
#include "input/InputSubsystem.h"
#include "platform/CommandLine.h"
#include "platform/EventListeners.h"
#include "platform/Keyboard.h"

namespace {

// These own the objects; the tests reach them through g_InputState and g_InputSubsystem.
std::unique_ptr<InputState> g_TestInputState;
std::unique_ptr<InputSubsystem> g_TestInputSubsystem;

}  // namespace

// The program's start-up order for the part this test needs: the mouse record, then the devices.
void Kernel::StartSubsystems() {
  g_TestInputState = std::make_unique<InputState>();
  g_TestInputSubsystem = std::make_unique<InputSubsystem>();
}

// No loop runs: each test steps its own frames with Pump and the subsystem's Update.
void Kernel::Run() {}

void Kernel::StopSubsystems() {
  // Reverse order of creation, so the subsystem never outlives the mouse record.
  g_TestInputSubsystem.reset();
  g_TestInputState.reset();
}

void InputFixture::SetUp() {
  char buffer[4096];
  m_PreviousDirectory = getcwd(buffer, sizeof buffer);
  char pattern[] = "/tmp/pellix-input-XXXXXX";
  // mkdtemp writes the final name over the X's in place, which is why the pattern is a writable
  // array.
  m_Directory = mkdtemp(pattern);
  ASSERT_EQ(chdir(m_Directory.c_str()), 0);
  std::ofstream("settings.ini") << "DirectX   =\t0\nWindowed  =\t1\nWidth     =\t640\n"
                                   "Height    =\t480\nBitDepth  =\t32\n";
  const char* words[] = {"pellix-demos"};
  platform::SetCommandLine(1, words);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  g_Running = true;
  resources::AddProgramResources(m_Module);
  m_Kernel = std::make_unique<Kernel>(&m_Module);
  ASSERT_NE(g_InputSubsystem, nullptr);
}

void InputFixture::TearDown() {
  // The kernel goes first, while SDL and the temporary directory are still there for its shutdown.
  // If a test has already reset it, this does nothing.
  m_Kernel.reset();
  platform::ClearInjectedKeys();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ASSERT_EQ(chdir(m_PreviousDirectory.c_str()), 0);
  std::filesystem::remove_all(m_Directory);
}

void InputFixture::PushMotion(int dx, int dy) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  // SDL copies the event into its queue, so a local one is enough.
  SDL_PushEvent(&event);
}

void InputFixture::PushWheel(int notches, bool flipped) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = notches;
  event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&event);
}

void InputFixture::PushButton(int button, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = static_cast<Uint8>(button);
  event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&event);
}

void InputFixture::Pump() {
  platform::PumpEvents();
}

std::vector<std::string> InputFixture::LogLines() const {
  // The relative name finds the log only while the fixture's directory is current. A missing file
  // gives an empty list.
  std::ifstream file("log.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}
