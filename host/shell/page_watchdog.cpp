/*
 * Detects a page process that no longer answers and ends it. A timer sends a tiny script when no
 * question is waiting, and its answer clears the wait; the engine's own unresponsive signal starts
 * a wait too. A wait that runs too long ends the process and calls the owner back. The questions
 * share one cancellable, so those put to a lost process can be dropped together.
 */
#include "page_watchdog.h"

#include <utility>

namespace tavix::shell {
namespace {

constexpr guint kAskEveryMs = 1000;

}  // namespace

PageWatchdog::PageWatchdog(WebKitWebView* view, std::string world, std::function<void()> ended)
    : view_(view),
      world_(std::move(world)),
      ended_(std::move(ended)),
      questions_(adopt(g_cancellable_new())),
      tick_(g_timeout_add(kAskEveryMs, on_tick, this)),
      responsive_handler_(view, "notify::is-web-process-responsive", G_CALLBACK(on_responsive_changed), this),
      terminated_handler_(view, "web-process-terminated", G_CALLBACK(on_terminated), this) {}

// A question still under way finishes as cancelled, and on_answer then returns before it touches
// this object.
PageWatchdog::~PageWatchdog() { g_cancellable_cancel(questions_.get()); }

// A cancelled cancellable stays cancelled, so the next questions need a new one. Clearing the wait
// keeps the old process's silence from counting against its successor.
void PageWatchdog::start_over() {
  g_cancellable_cancel(questions_.get());
  questions_ = adopt(g_cancellable_new());
  watch_.answered();
}

void PageWatchdog::ask() {
  watch_.asked(app::StallWatch::Clock::now());
  webkit_web_view_evaluate_javascript(view_, "0", -1, world_.c_str(), nullptr, questions_.get(), on_answer, this);
}

void PageWatchdog::on_answer(GObject* view, GAsyncResult* result, gpointer self) {
  GError* raw_error = nullptr;
  // The value is not used, but finishing the call yields the error that tells a cancelled question
  // from an answer.
  auto value = adopt(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &raw_error));
  GErrorPtr error(raw_error);
  // A question of a process that is gone (or of a watchdog that is gone).
  if (error && g_error_matches(error.get(), G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
  // Any answer, a script failure included, says the process is running.
  static_cast<PageWatchdog*>(self)->watch_.answered();
}

gboolean PageWatchdog::on_tick(gpointer self) {
  auto* watchdog = static_cast<PageWatchdog*>(self);
  const auto now = app::StallWatch::Clock::now();
  if (watchdog->watch_.overdue(now)) {
    // The wait is cleared before the process is ended, and the owner is called last, when the old
    // page is already being ended.
    watchdog->start_over();
    webkit_web_view_terminate_web_process(watchdog->view_);
    watchdog->ended_();
    return G_SOURCE_CONTINUE;
  }
  if (!watchdog->watch_.waiting()) watchdog->ask();
  return G_SOURCE_CONTINUE;
}

void PageWatchdog::on_responsive_changed(WebKitWebView* view, GParamSpec*, gpointer self) {
  auto* watchdog = static_cast<PageWatchdog*>(self);
  if (!webkit_web_view_get_is_web_process_responsive(view)) watchdog->watch_.asked(app::StallWatch::Clock::now());
}

void PageWatchdog::on_terminated(WebKitWebView*, WebKitWebProcessTerminationReason, gpointer self) {
  static_cast<PageWatchdog*>(self)->start_over();
}

}  // namespace tavix::shell
