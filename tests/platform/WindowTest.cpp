/*
 * Tests a real window through the messages its procedure records. Mouse input is pushed into SDL's
 * queue as events, turned into messages when the queue is drained, and then looked up in the
 * shared record. Menu tests also present the window over several frames, because a popup has to
 * open before an item in it can be clicked. Most tests drain the queue and clear the record first,
 * so that messages from creating the window are not counted.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "PlatformTestWindow.h"
#include "platform/Menu.h"
#include "platform/Window.h"

using platform::MessageKind;
using platform::Window;

namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before Create, since the messages sent during creation are themselves under
    // test.
    RecordedMessages().clear();
    // The height passed to Create includes the frame, so adding it leaves a client area of exactly
    // 320 by 240.
    int frame = Window::GetFrameHeight(true);
    m_Window = Window::Create(RecordingWindowClass(), "Test", platform::WindowStyle::Overlapped, 10,
                              20, 320, 240 + frame, &TestMenu());
    ASSERT_NE(m_Window, nullptr);
  }
  void TearDown() override {
    // A test that destroys the window itself sets the pointer to null, so it is not destroyed
    // twice.
    if (m_Window != nullptr) m_Window->Destroy();
  }

  int CountOf(MessageKind kind) const {
    int count = 0;
    for (const RecordedMessage& message : RecordedMessages()) count += message.kind == kind;
    return count;
  }

  // Lets SDL deliver what the X server has for us, several frames long.
  void PumpFor(int milliseconds) {
    Uint32 start = SDL_GetTicks();
    // The unsigned difference stays right even when the tick counter wraps round to zero.
    while (SDL_GetTicks() - start < static_cast<Uint32>(milliseconds)) {
      DrainMessages();
      m_Window->Present();
      SDL_Delay(5);
    }
  }

  // Coordinates count from the top of the window, menu bar included, unlike those in the MouseMove
  // messages. Motion and button events use different members of the SDL_Event union, hence the two
  // branches. Nothing is handled until the queue is drained.
  void PushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
      event.motion.windowID = m_Window->GetId();
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.windowID = m_Window->GetId();
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.x = x;
      event.button.y = y;
    }
    SDL_PushEvent(&event);
  }

  // The pointer moves to (x, y) and, unless told otherwise, rests there a few frames before the
  // left button clicks.
  void ClickAt(int x, int y, bool restFirst = true) {
    PushMouse(SDL_MOUSEMOTION, x, y);
    if (restFirst) PumpFor(60);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
    PumpFor(100);
  }

  // Compares the whole first parameter, so it matches commands whose high word is zero, as menu
  // choices are expected to be.
  bool SawCommand(std::uintptr_t id) const {
    for (const RecordedMessage& message : RecordedMessages()) {
      if (message.kind == MessageKind::Command && message.first == id) return true;
    }
    return false;
  }

  Window* m_Window = nullptr;
};

TEST_F(WindowTest, ClientAreaIsTheWindowBelowTheMenuBarAndIsReportedAtCreation) {
  EXPECT_EQ(m_Window->GetClientWidth(), 320);
  EXPECT_EQ(m_Window->GetClientHeight(), 240);
  EXPECT_EQ(m_Window->GetHeight(), 240 + m_Window->GetMenuBarHeight());
  ASSERT_FALSE(RecordedMessages().empty());
  // Taking the front entry also checks the order: the size is the first message the procedure
  // gets.
  const RecordedMessage& size = RecordedMessages().front();
  EXPECT_EQ(size.kind, MessageKind::Size);
  EXPECT_EQ(platform::LowWord(size.second), 320u);
  EXPECT_EQ(platform::HighWord(size.second), 240u);
  EXPECT_EQ(CountOf(MessageKind::Move), 1);
}

TEST_F(WindowTest, SetPositionSendsSizeOnlyWhenTheClientSizeChanges) {
  RecordedMessages().clear();
  // The outer size is the one from creation, so only the position changes.
  m_Window->SetPosition(0, 0, 320, 240 + m_Window->GetMenuBarHeight());
  EXPECT_EQ(CountOf(MessageKind::Size), 0);
  EXPECT_EQ(CountOf(MessageKind::Move), 1);
  m_Window->SetPosition(0, 0, 400, 300 + m_Window->GetMenuBarHeight());
  ASSERT_EQ(CountOf(MessageKind::Size), 1);
  EXPECT_EQ(m_Window->GetClientHeight(), 300);
}

TEST_F(WindowTest, PumpTakesOneMessagePerCallAndCoalescesMouseMoves) {
  // Gives late start-up messages time to arrive before the record is cleared.
  PumpFor(50);
  RecordedMessages().clear();
  // Two moves with a command between them: one move is left, still ahead of the command but with
  // the later position (3, 4).
  platform::PostMessage(m_Window, MessageKind::MouseMove, 0, platform::MakeLong(1, 2));
  platform::PostMessage(m_Window, MessageKind::Command, 7, 0);
  platform::PostMessage(m_Window, MessageKind::MouseMove, 0, platform::MakeLong(3, 4));
  // The X server may add focus and position news of its own; only our messages count here.
  std::vector<platform::Message> ours;
  platform::Message message;
  // Messages are taken but not dispatched, because the test looks at the queue and not at the
  // procedure.
  while (platform::TakeMessage(message)) {
    if (message.kind == MessageKind::MouseMove || message.kind == MessageKind::Command) {
      ours.push_back(message);
    }
  }
  ASSERT_EQ(ours.size(), 2u);
  EXPECT_EQ(ours[0].kind, MessageKind::MouseMove);
  EXPECT_EQ(platform::LowWord(ours[0].second), 3u);
  EXPECT_EQ(ours[1].kind, MessageKind::Command);
}

TEST_F(WindowTest, QuitMessageHasNoWindowAndCarriesTheExitCode) {
  // The queue must be empty, or the first message taken below might not be the quit message.
  DrainMessages();
  platform::PostQuitMessage(3);
  platform::Message message;
  ASSERT_TRUE(platform::TakeMessage(message));
  EXPECT_EQ(message.kind, MessageKind::Quit);
  EXPECT_EQ(message.window, nullptr);
  EXPECT_EQ(message.first, 3u);
}

TEST_F(WindowTest, MouseMoveIsInClientCoordinatesAndNotSentOverTheMenuBar) {
  DrainMessages();
  RecordedMessages().clear();
  // A y of 5 lies within the menu bar, so the procedure must not hear of it.
  PushMouse(SDL_MOUSEMOTION, 30, 5);
  DrainMessages();
  EXPECT_EQ(CountOf(MessageKind::MouseMove), 0);
  // The bar's height is taken off again in the message: bar height + 40 in the window becomes 40
  // in the client area.
  PushMouse(SDL_MOUSEMOTION, 30, m_Window->GetMenuBarHeight() + 40);
  DrainMessages();
  ASSERT_EQ(CountOf(MessageKind::MouseMove), 1);
  const RecordedMessage& move = RecordedMessages().back();
  EXPECT_EQ(platform::LowWord(move.second), 30u);
  EXPECT_EQ(platform::HighWord(move.second), 40u);
}

TEST_F(WindowTest, ClickingAMenuItemPostsItsCommand) {
  PumpFor(30);
  RecordedMessages().clear();
  // "File" sits at the left of the bar; its popup opens below it with "Open" first.
  PushMouse(SDL_MOUSEMOTION, 15, 9);
  PumpFor(60);
  PushMouse(SDL_MOUSEBUTTONDOWN, 15, 9);
  PushMouse(SDL_MOUSEBUTTONUP, 15, 9);
  PumpFor(100);
  // Ten pixels below the bar falls inside the popup's first item.
  int itemY = m_Window->GetMenuBarHeight() + 10;
  PushMouse(SDL_MOUSEMOTION, 25, itemY);
  PumpFor(60);
  PushMouse(SDL_MOUSEBUTTONDOWN, 25, itemY);
  PushMouse(SDL_MOUSEBUTTONUP, 25, itemY);
  PumpFor(100);
  bool sawOpen = false;
  for (const RecordedMessage& message : RecordedMessages()) {
    sawOpen |= message.kind == MessageKind::Command && message.first == 101u;
  }
  EXPECT_TRUE(sawOpen);
}

// The bar reads "File" then "Edit"; each popup opens below its title with its first item at the
// top.
class MenuBarTest : public WindowTest {
 protected:
  // Horizontal positions inside the titles "File" and "Edit"; they depend on how wide the bar
  // draws its text.
  static constexpr int kFileX = 15;
  static constexpr int kEditX = 62;

  void SetUp() override {
    WindowTest::SetUp();
    // Derived from the bar's real height, so the clicks still hit the middle of the title if that
    // height changes.
    m_TitleY = m_Window->GetMenuBarHeight() / 2;
    m_FirstItemY = m_Window->GetMenuBarHeight() + 10;
    PumpFor(30);
    RecordedMessages().clear();
  }

  bool IsMenuOpen() const { return m_Window->GetMenu()->IsOpen(); }

  int m_TitleY = 0;
  int m_FirstItemY = 0;
};

// As on every desktop, a click on another title while a popup is open opens that title's popup
// instead of closing the menu, whether the pointer rested on the title first (and the popup
// followed it there) or clicked as it arrived.
TEST_F(MenuBarTest, ClickingAnotherTitleWhileAMenuIsOpenSwitchesToItsPopup) {
  // Each round ends with the menu closed, so the second one starts from the same state as the
  // first.
  for (bool restFirst : {true, false}) {
    SCOPED_TRACE(restFirst ? "pointer rested on Edit" : "pointer clicked as it arrived");
    RecordedMessages().clear();
    ClickAt(kFileX, m_TitleY);
    ASSERT_TRUE(IsMenuOpen()) << "File opened";
    ClickAt(kEditX, m_TitleY, restFirst);
    EXPECT_TRUE(IsMenuOpen()) << "the click switched menus instead of closing";
    ClickAt(kEditX, m_FirstItemY);
    EXPECT_TRUE(SawCommand(201)) << "Undo, the first item of Edit, was chosen";
    EXPECT_FALSE(SawCommand(101)) << "Open, the first item of File";
    EXPECT_FALSE(IsMenuOpen());
  }
}

// A click on the title whose popup the user clicked open closes the menu, also after switching.
TEST_F(MenuBarTest, ClickingTheTitleClickedOpenClosesTheMenu) {
  ClickAt(kFileX, m_TitleY);
  ASSERT_TRUE(IsMenuOpen());
  ClickAt(kFileX, m_TitleY);
  EXPECT_FALSE(IsMenuOpen()) << "File clicked again";

  // The menu is closed at this point, so this click opens File again before the switch to Edit.
  ClickAt(kFileX, m_TitleY);
  ClickAt(kEditX, m_TitleY);
  ASSERT_TRUE(IsMenuOpen());
  ClickAt(kEditX, m_TitleY);
  EXPECT_FALSE(IsMenuOpen()) << "Edit clicked again after switching to it";
  EXPECT_FALSE(SawCommand(101) || SawCommand(201)) << "no item was chosen";
}

TEST_F(WindowTest, ChooseMenuItemPostsOnlyKnownItems) {
  DrainMessages();
  RecordedMessages().clear();
  // 102 sits in the popup "Recent" inside "File", so the search has to go down into nested popups.
  EXPECT_TRUE(m_Window->ChooseMenuItem(102));
  EXPECT_FALSE(m_Window->ChooseMenuItem(999));
  DrainMessages();
  // One command for two calls: the unknown 999 returned false and posted nothing.
  ASSERT_EQ(CountOf(MessageKind::Command), 1);
  EXPECT_EQ(RecordedMessages().back().first, 102u);
}

TEST_F(WindowTest, CheckMarksAreKeptPerIdentifier) {
  platform::Menu* menu = m_Window->GetMenu();
  ASSERT_NE(menu, nullptr);
  menu->CheckItem(101, true);
  menu->CheckItem(40009, true);  // an identifier without an item keeps its mark too
  EXPECT_TRUE(menu->IsItemChecked(101));
  EXPECT_TRUE(menu->IsItemChecked(40009));
  EXPECT_FALSE(menu->IsItemChecked(102));
  menu->CheckItem(101, false);
  EXPECT_FALSE(menu->IsItemChecked(101));
}

TEST_F(WindowTest, DestroySendsDestroyAndDropsQueuedMessages) {
  DrainMessages();
  // Left in the queue on purpose, to be dropped when its window goes.
  platform::PostMessage(m_Window, MessageKind::Command, 5, 0);
  RecordedMessages().clear();
  m_Window->Destroy();
  // Keeps TearDown from using the destroyed window.
  m_Window = nullptr;
  // Nothing was drained since Destroy, so its message reached the procedure directly and not
  // through the queue.
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages().front().kind, MessageKind::Destroy);
  EXPECT_EQ(DrainMessages(), 0);
}

TEST(WindowClassTest, RegisteringAClassTwiceFailsAndKeepsTheFirst) {
  platform::WindowClass first;
  first.name = "Twice Registered";
  EXPECT_TRUE(platform::RegisterWindowClass(first));
  EXPECT_FALSE(platform::RegisterWindowClass(first));
  EXPECT_EQ(
      Window::Create("No Such Class", "x", platform::WindowStyle::Popup, 0, 0, 10, 10, nullptr),
      nullptr);
}

}  // namespace
