#pragma once
// The window operations the page may use: read the window's state, and set
// fullscreen on or off. A fullscreen request completes when the window manager
// confirms the new state, or fails when it does not within a few seconds.

#include <gtk/gtk.h>

#include <expected>
#include <functional>
#include <map>
#include <string>

#include "bridge/window_state.h"
#include "gobject_ptr.h"
#include "signal_connection.h"

namespace tavix::shell {

class WindowControls {
 public:
  using Done = std::function<void(std::expected<void, std::string>)>;

  explicit WindowControls(GtkWindow* window);
  ~WindowControls();
  WindowControls(const WindowControls&) = delete;
  WindowControls& operator=(const WindowControls&) = delete;

  void set_fullscreen(bool enabled, Done done);
  bridge::WindowState state() const;

 private:
  struct Waiter {
    bool wanted;
    Done done;
    SourceGuard timeout;
  };

  static gboolean on_state_event(GtkWidget*, GdkEventWindowState* event, gpointer self);
  void settle(bool fullscreen_now);
  void expire(unsigned id);

  GtkWindow* window_;
  GdkWindowState state_ = static_cast<GdkWindowState>(0);
  SignalConnection state_handler_;
  unsigned next_id_ = 1;
  std::map<unsigned, Waiter> waiters_;
};

inline constexpr int kFullscreenConfirmMs = 4000;
inline constexpr const char* kFullscreenNotConfirmed = "全屏切换失败：窗口管理器没有确认新的窗口状态";

}  // namespace tavix::shell
