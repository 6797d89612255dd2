#pragma once
// Ends a page process that has stopped answering. Every second the host asks
// the page process a trivial question in its own script world, and listens
// to the engine's own verdict (which only comes when the window has asked the
// process something, such as a tap); when a question stays unanswered for the
// whole bound (app/stall_watch.h), the process is terminated and `ended` is
// called to bring the start page back. The engine never ends an unresponsive
// page process by itself.

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "app/stall_watch.h"
#include "gobject_ptr.h"
#include "signal_connection.h"

namespace tavix::shell {

class PageWatchdog {
 public:
  PageWatchdog(WebKitWebView* view, std::string world, std::function<void()> ended);
  ~PageWatchdog();
  PageWatchdog(const PageWatchdog&) = delete;
  PageWatchdog& operator=(const PageWatchdog&) = delete;

 private:
  static gboolean on_tick(gpointer self);
  static void on_responsive_changed(WebKitWebView* view, GParamSpec*, gpointer self);
  static void on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self);
  static void on_answer(GObject* view, GAsyncResult* result, gpointer self);
  void ask();
  // Forgets every question asked of the process that is gone.
  void start_over();

  WebKitWebView* view_;
  std::string world_;
  std::function<void()> ended_;
  app::StallWatch watch_;
  GObjectPtr<GCancellable> questions_;
  SourceGuard tick_;
  SignalConnection responsive_handler_;
  SignalConnection terminated_handler_;
};

}  // namespace tavix::shell
