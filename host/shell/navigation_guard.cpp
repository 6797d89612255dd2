#include "navigation_guard.h"

#include <utility>

#include "app/navigation_rules.h"

namespace tavix::shell {

NavigationGuard::NavigationGuard(WebKitWebView* view, std::string start_uri, std::function<void(std::string)> give_up)
    : view_(view),
      start_uri_(std::move(start_uri)),
      give_up_(std::move(give_up)),
      policy_handler_(view, "decide-policy", G_CALLBACK(on_decide_policy), this),
      load_handler_(view, "load-changed", G_CALLBACK(on_load_changed), this),
      crash_handler_(view, "web-process-terminated", G_CALLBACK(on_process_terminated), this) {}

NavigationGuard::~NavigationGuard() = default;

gboolean NavigationGuard::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer) {
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      // The engine does not say which frame a navigation is for, so what a
      // frame may show is decided on its response below. Top navigation from
      // the player frame is refused by the frame's sandbox before this.
      return FALSE;
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      const auto frame = webkit_response_policy_decision_is_main_frame_main_resource(response_decision)
                             ? app::FrameKind::main
                             : app::FrameKind::sub;
      const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response_decision));
      if (!uri || !app::may_show(uri, frame)) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      return FALSE;
    }
  }
  return FALSE;
}

void NavigationGuard::on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  // Last line of defence: a main-frame document that is not ours (one that
  // needs no response, such as about:blank) is replaced by the start page.
  if (event != WEBKIT_LOAD_COMMITTED) return;
  auto* guard = static_cast<NavigationGuard*>(self);
  const char* uri = webkit_web_view_get_uri(view);
  if (!uri || !app::may_show(uri, app::FrameKind::main)) webkit_web_view_load_uri(view, guard->start_uri_.c_str());
}

void NavigationGuard::on_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self) {
  // Ended by the host itself: whoever ended it brings the page back.
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  static_cast<NavigationGuard*>(self)->page_ended(reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? PageEnd::memory
                                                                                                     : PageEnd::crash);
}

void NavigationGuard::page_ended(PageEnd why) {
  if (given_up_) return;
  const bool counted = why != PageEnd::replaced;
  if (!counted || crashes_.admit(app::CrashBudget::Clock::now())) {
    if (observer_) observer_(why, true);
    webkit_web_view_load_uri(view_, start_uri_.c_str());
    return;
  }
  given_up_ = true;
  if (observer_) observer_(why, false);
  give_up_("the page process ended " + std::to_string(app::kMostCrashReloads + 1) + " times within " +
           std::to_string(app::kCrashWindow.count()) + " seconds");
}

const char* page_end_name(PageEnd why) {
  switch (why) {
    case PageEnd::crash:
      return "crash";
    case PageEnd::memory:
      return "memory";
    case PageEnd::unresponsive:
      return "unresponsive";
    case PageEnd::replaced:
      return "replaced";
  }
  return "crash";
}

}  // namespace tavix::shell
