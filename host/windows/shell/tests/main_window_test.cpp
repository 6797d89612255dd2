// The booth's Win32 window for real (under wine with a display and a window
// manager): title, maximized at start, restored size, minimum size, and
// fullscreen over the monitor and back to where the window was.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/app_context.h"
#include "main_window.h"

using namespace tavix;
using tavix::windows::MainWindow;

namespace {

// The width and height are compared with the client area in the tests below, not with the outer
// frame. As the window starts maximized, 1440 by 900 shows up only after a restore.
const app::WindowConfig kConfig{
    .label = "main",
    .title = "Tavix · 学习舱",
    .width = 1440,
    .height = 900,
    .min_width = 1024,
    .min_height = 700,
    .maximized = true,
    .fullscreen = false,
    .resizable = true,
    .decorated = true,
    .start_uri = "tavix://localhost/index.html",
};

// Delivers the window's messages until `done` holds (the window manager
// answers in its own time), for at most ten seconds.
bool settle(const std::function<bool()>& done) {
  // The steady clock keeps the limit correct if the system time is changed during the wait.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Checked after the queue is drained, because the state may change while messages are handled.
    // It also comes before the time check, so a condition that becomes true in the last round
    // still counts.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// Measures without frame and title bar, unlike window_rect, which includes them.
SIZE client_size(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right - client.left, client.bottom - client.top};
}

RECT window_rect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

// Takes the whole monitor, not the work area, so a fullscreen window that stops at a taskbar does
// not match.
RECT monitor_rect(HWND window) {
  MONITORINFO monitor{};
  // GetMonitorInfoW needs the size filled in before the call to know which structure it is given.
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
  return monitor.rcMonitor;
}

bool same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

bool framed(HWND window) {
  const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
  // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME. Comparing with the full mask keeps
  // a window with just a thin border from passing as framed.
  return (style & WS_CAPTION) == WS_CAPTION && (style & WS_THICKFRAME) != 0;
}

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto created = MainWindow::create(kConfig);
    ASSERT_TRUE(created) << created.error();
    window_ = std::move(*created);
    window_->show();
    handle_ = window_->handle();
    // Maximizing may complete after show() returns, so tests begin once it has taken effect.
    ASSERT_TRUE(settle([&] { return IsZoomed(handle_) != FALSE; }));
  }

  // Restores first and waits, so that the move applies to the normal window and not to a maximized
  // one. It then waits for the exact corner, which makes the rectangle read afterwards a settled
  // one.
  void restore_at(int x, int y) {
    ShowWindow(handle_, SW_RESTORE);
    ASSERT_TRUE(settle([&] { return !IsZoomed(handle_); }));
    SetWindowPos(handle_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_TRUE(settle([&] { return window_rect(handle_).left == x && window_rect(handle_).top == y; }));
  }

  std::unique_ptr<MainWindow> window_;
  HWND handle_ = nullptr;
};

}  // namespace

TEST_F(MainWindowTest, OpensTitledMaximizedAndFramed) {
  wchar_t title[64]{};
  GetWindowTextW(handle_, title, 64);
  EXPECT_STREQ(title, L"Tavix · 学习舱");
  EXPECT_TRUE(IsZoomed(handle_));
  EXPECT_TRUE(IsWindowVisible(handle_));
  EXPECT_TRUE(framed(handle_));
  EXPECT_FALSE(window_->fullscreen());
  const auto state = window_->state();
  EXPECT_EQ(state.title, "Tavix · 学习舱");
  EXPECT_TRUE(state.maximized);
  EXPECT_FALSE(state.fullscreen);
}

TEST_F(MainWindowTest, RestoresTo1440By900AndNeverGetsSmallerThan1024By700) {
  ShowWindow(handle_, SW_RESTORE);
  ASSERT_TRUE(settle([&] { return !IsZoomed(handle_); }));
  ASSERT_TRUE(settle([&] { return client_size(handle_).cx == 1440 && client_size(handle_).cy == 900; }))
      << client_size(handle_).cx << " x " << client_size(handle_).cy;

  // 300 by 200 is an outer size well below the minimum, yet the client area must end at 1024 by
  // 700. The minimum therefore has to allow for the frame's thickness.
  SetWindowPos(handle_, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(settle([&] { return client_size(handle_).cx == 1024 && client_size(handle_).cy == 700; }))
      << client_size(handle_).cx << " x " << client_size(handle_).cy;
}

TEST_F(MainWindowTest, FullscreenCoversTheMonitorAndGoesBackToMaximized) {
  window_->set_fullscreen(true);
  ASSERT_TRUE(settle([&] { return same(window_rect(handle_), monitor_rect(handle_)); }));
  EXPECT_FALSE(framed(handle_));
  EXPECT_TRUE(window_->state().fullscreen);
  EXPECT_FALSE(window_->state().decorated);

  window_->set_fullscreen(false);
  // Both conditions are awaited together, since the frame and the maximized state can return at
  // different moments.
  ASSERT_TRUE(settle([&] { return IsZoomed(handle_) != FALSE && framed(handle_); }));
  EXPECT_FALSE(window_->state().fullscreen);
  EXPECT_TRUE(window_->state().maximized);
}

TEST_F(MainWindowTest, FullscreenGoesBackToTheRestoredPlaceAndTheNewestRequestDecides) {
  restore_at(120, 80);
  const RECT before = window_rect(handle_);

  // A second "on" must not take the fullscreen rectangle as the place to go back to.
  window_->set_fullscreen(true);
  window_->set_fullscreen(true);
  ASSERT_TRUE(settle([&] { return same(window_rect(handle_), monitor_rect(handle_)); }));
  window_->set_fullscreen(false);
  // Compares the whole rectangle, so the size has to return as well as the corner at 120, 80.
  ASSERT_TRUE(settle([&] { return same(window_rect(handle_), before); }));
  EXPECT_FALSE(IsZoomed(handle_));
  EXPECT_TRUE(framed(handle_));

  // Three requests in a row with no messages delivered by the test in between. The last one has to
  // win, whatever is still queued from the earlier two.
  window_->set_fullscreen(true);
  window_->set_fullscreen(false);
  window_->set_fullscreen(true);
  ASSERT_TRUE(settle([&] { return same(window_rect(handle_), monitor_rect(handle_)); }));
  EXPECT_TRUE(window_->fullscreen());
}
