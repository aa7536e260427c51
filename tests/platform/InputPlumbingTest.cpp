/*
 * Checks three small input helpers: injected key states, event listeners and the stored command
 * line. The key and listener tests change state that outlasts a test, so each undoes its own
 * changes before it ends.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/CommandLine.h"
#include "platform/EventListeners.h"
#include "platform/Keyboard.h"
#include "platform/Video.h"

namespace {

TEST(KeyboardTest, InjectedKeysAreHeldUntilReleasedOrCleared) {
  using platform::Key;
  EXPECT_FALSE(platform::IsKeyHeld(Key::Space));
  platform::InjectKeyState(Key::Space, true);
  // LetterKey is given a small letter here and a capital one below; both give the letter's key.
  platform::InjectKeyState(platform::LetterKey('f'), true);
  EXPECT_TRUE(platform::IsKeyHeld(Key::Space));
  EXPECT_TRUE(platform::IsKeyHeld(Key::F));
  EXPECT_FALSE(platform::IsKeyHeld(Key::G));
  platform::InjectKeyState(Key::Space, false);
  EXPECT_FALSE(platform::IsKeyHeld(Key::Space));
  // F was never released by hand, so only this call can clear it.
  platform::ClearInjectedKeys();
  EXPECT_FALSE(platform::IsKeyHeld(Key::F));
  EXPECT_EQ(platform::LetterKey('W'), Key::W);
}

TEST(EventListenerTest, EveryPumpedEventReachesEveryListenerUntilRemoved) {
  ASSERT_TRUE(platform::StartVideo());
  std::vector<Uint32> first, second;
  int a = platform::AddEventListener([&](const SDL_Event& e) { first.push_back(e.type); });
  int b = platform::AddEventListener([&](const SDL_Event& e) { second.push_back(e.type); });
  // Delivers whatever start-up left in the queue, so that the lists can be emptied before the
  // counting begins.
  platform::PumpEvents();
  first.clear();
  second.clear();
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = 1;
  SDL_PushEvent(&event);
  platform::PumpEvents();
  // Other events may arrive in the same pump, so only the wheel events are counted.
  EXPECT_EQ(std::count(first.begin(), first.end(), Uint32(SDL_MOUSEWHEEL)), 1);
  EXPECT_EQ(std::count(second.begin(), second.end(), Uint32(SDL_MOUSEWHEEL)), 1);
  platform::RemoveEventListener(a);
  // SDL_PushEvent copies the event, so the same structure can be sent again.
  SDL_PushEvent(&event);
  platform::PumpEvents();
  EXPECT_EQ(std::count(first.begin(), first.end(), Uint32(SDL_MOUSEWHEEL)), 1);
  EXPECT_EQ(std::count(second.begin(), second.end(), Uint32(SDL_MOUSEWHEEL)), 2);
  // The callback refers to a local vector and must not stay registered after the test.
  platform::RemoveEventListener(b);
}

TEST(CommandLineTest, WordsAreJoinedWithSingleBlanks) {
  const char* argv[] = {"pellix-demos", "--frames", "3", "setup"};
  platform::SetCommandLine(4, argv);
  EXPECT_EQ(platform::GetCommandLine(), "pellix-demos --frames 3 setup");
  EXPECT_EQ(platform::GetCommandLineArguments().size(), 4u);
}

}  // namespace
