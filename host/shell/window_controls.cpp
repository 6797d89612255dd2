/*
 * Turns GTK's fullscreen calls, which return before the window has changed, into requests that are
 * answered later. Each request that has to wait is stored with its wanted state and a timeout; a
 * window state event, an opposite request or the timeout answers it, whichever comes first. The
 * state from the last event decides whether a new request needs to wait at all.
 */
#include "window_controls.h"

#include <utility>
#include <vector>

namespace tavix::shell {

WindowControls::WindowControls(GtkWindow* window)
    : window_(window), state_handler_(window, "window-state-event", G_CALLBACK(on_state_event), this) {}

WindowControls::~WindowControls() = default;

gboolean WindowControls::on_state_event(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  auto* controls = static_cast<WindowControls*>(self);
  controls->state_ = event->new_window_state;
  controls->settle((event->new_window_state & GDK_WINDOW_STATE_FULLSCREEN) != 0);
  // FALSE lets the event go on to the other handlers.
  return FALSE;
}

void WindowControls::settle(bool fullscreen_now) {
  // Callbacks are collected first and run after the loop, because one may call set_fullscreen and
  // change the waiters while they are being walked.
  std::vector<Done> finished;
  for (auto it = waiters_.begin(); it != waiters_.end();) {
    if (it->second.wanted == fullscreen_now) {
      finished.push_back(std::move(it->second.done));
      it = waiters_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& done : finished) done({});
}

void WindowControls::expire(unsigned id) {
  auto it = waiters_.find(id);
  // No entry means the request has been answered already.
  if (it == waiters_.end()) return;
  Done done = std::move(it->second.done);
  const bool wanted = it->second.wanted;
  it->second.timeout.release();  // the source is finishing by itself
  waiters_.erase(it);
  // The window may already be in the asked state without a fresh event (for
  // example when a superseded request had moved it there first).
  if (((state_ & GDK_WINDOW_STATE_FULLSCREEN) != 0) == wanted)
    done({});
  else
    done(std::unexpected(std::string(kFullscreenNotConfirmed)));
}

void WindowControls::set_fullscreen(bool enabled, Done done) {
  // The newest request decides. A pending request the other way is answered
  // now: it has been replaced, and the window is sent where the page asks last.
  std::vector<Done> superseded;
  for (auto it = waiters_.begin(); it != waiters_.end();) {
    if (it->second.wanted != enabled) {
      superseded.push_back(std::move(it->second.done));
      it = waiters_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& replaced : superseded) replaced({});

  const bool fullscreen_now = (state_ & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  // The shortcut holds only if nothing was replaced. Say the window is not fullscreen, true is
  // pending and false arrives: the last known state already matches, but the earlier change may
  // still be under way, so the window is asked again.
  if (superseded.empty() && waiters_.empty() && fullscreen_now == enabled) {
    done({});
    return;
  }
  const unsigned id = next_id_++;
  struct Expiry {
    WindowControls* controls;
    unsigned id;
  };
  // The source owns this record and frees it through its destroy function, whether it fires or is
  // removed early.
  auto expiry = std::make_unique<Expiry>(Expiry{this, id});
  guint source = g_timeout_add_full(
      G_PRIORITY_DEFAULT, kFullscreenConfirmMs,
      [](gpointer data) -> gboolean {
        auto* expiry = static_cast<Expiry*>(data);
        expiry->controls->expire(expiry->id);
        return G_SOURCE_REMOVE;
      },
      expiry.release(), [](gpointer data) { std::unique_ptr<Expiry>(static_cast<Expiry*>(data)); });
  // Stored before the window is asked, so that the resulting state event finds the waiter.
  waiters_.emplace(id, Waiter{enabled, std::move(done), SourceGuard(source)});
  if (enabled)
    gtk_window_fullscreen(window_);
  else
    gtk_window_unfullscreen(window_);
}

// The fullscreen, maximized and minimized flags come from the last state event; the other values
// are read from GTK at the time of the call. A window without a title gives an empty string.
bridge::WindowState WindowControls::state() const {
  bridge::WindowState state;
  const char* title = gtk_window_get_title(window_);
  state.title = title ? title : "";
  gtk_window_get_size(window_, &state.width, &state.height);
  state.fullscreen = (state_ & GDK_WINDOW_STATE_FULLSCREEN) != 0;
  state.maximized = (state_ & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  state.minimized = (state_ & GDK_WINDOW_STATE_ICONIFIED) != 0;
  state.focused = gtk_window_is_active(window_);
  state.visible = gtk_widget_get_visible(GTK_WIDGET(window_));
  state.decorated = gtk_window_get_decorated(window_);
  state.resizable = gtk_window_get_resizable(window_);
  return state;
}

}  // namespace tavix::shell
