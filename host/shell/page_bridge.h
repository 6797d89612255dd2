#pragma once
// The host side of the page-to-host bridge. It injects the two bridge scripts
// into the top frame of local pages only (one in the page's world, one in the
// host's own world, which alone sees the channel), and answers each message
// that carries this run's secret, stays within the size limit and comes while
// a local page is shown; everything else is refused. See
// host/bridge/README.md for the page-side contract.

#include <webkit2/webkit2.h>

#include <string>

#include "app/app_context.h"
#include "gobject_ptr.h"
#include "signal_connection.h"
#include "window_controls.h"

namespace tavix::shell {

class PageBridge {
 public:
  PageBridge(WebKitWebView* view, WindowControls& window, const app::AppContext& context);
  ~PageBridge();
  PageBridge(const PageBridge&) = delete;
  PageBridge& operator=(const PageBridge&) = delete;

 private:
  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer self);
  // The gate script (bridge/message_gate.h) in the context messages arrive
  // in, made once per context; null when it cannot be made.
  JSCValue* gate_in(JSCContext* context);

  WebKitWebView* view_;
  WebKitUserContentManager* manager_;
  WindowControls& window_;
  std::string secret_;
  GObjectPtr<JSCContext> gate_context_;
  GObjectPtr<JSCValue> gate_;
  SignalConnection handler_;
};

}  // namespace tavix::shell
