#include "navigation_guard.h"

#include <utility>

#include "app/navigation_rules.h"

namespace tavix::shell {

NavigationGuard::NavigationGuard(WebKitWebView* view, std::string cloud_origin, std::string start_uri)
    : view_(view),
      cloud_origin_(std::move(cloud_origin)),
      start_uri_(std::move(start_uri)),
      policy_handler_(view, "decide-policy", G_CALLBACK(on_decide_policy), this),
      load_handler_(view, "load-changed", G_CALLBACK(on_load_changed), this),
      crash_handler_(view, "web-process-terminated", G_CALLBACK(on_process_terminated), this) {}

NavigationGuard::~NavigationGuard() = default;

gboolean NavigationGuard::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                           WebKitPolicyDecisionType type, gpointer self) {
  auto* guard = static_cast<NavigationGuard*>(self);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
      auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
      const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      if (!uri || !app::may_navigate(uri, guard->cloud_origin_)) {
        webkit_policy_decision_ignore(decision);
        return TRUE;
      }
      return FALSE;
    }
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE: {
      auto* response_decision = WEBKIT_RESPONSE_POLICY_DECISION(decision);
      if (!webkit_response_policy_decision_is_main_frame_main_resource(response_decision)) return FALSE;
      const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response_decision));
      if (!uri || !app::may_show_in_main_frame(uri)) {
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
  if (!uri || !app::may_show_in_main_frame(uri)) webkit_web_view_load_uri(view, guard->start_uri_.c_str());
}

void NavigationGuard::on_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                            gpointer self) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
  auto* guard = static_cast<NavigationGuard*>(self);
  webkit_web_view_load_uri(view, guard->start_uri_.c_str());
}

}  // namespace tavix::shell
