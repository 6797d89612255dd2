#pragma once
// Engine features no page of the booth may reach: the print dialog (whose
// print-to-file writes anywhere), the engine's context menu (reload, save
// items), script dialogs (alert, confirm, prompt), which a page could loop
// to block the booth, and the file chooser (whose dialog would hand a framed
// page any file the booth's user can read). All are refused for every frame,
// the booth's own page included; it uses none of them.

#include <webkit2/webkit2.h>

#include "signal_connection.h"

namespace tavix::shell {

class PageRefusals {
 public:
  explicit PageRefusals(WebKitWebView* view);
  ~PageRefusals();
  PageRefusals(const PageRefusals&) = delete;
  PageRefusals& operator=(const PageRefusals&) = delete;

 private:
  static gboolean on_print(WebKitWebView*, WebKitPrintOperation*, gpointer);
  static gboolean on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer);
  static gboolean on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer);
  static gboolean on_file_chooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer);

  SignalConnection print_handler_;
  SignalConnection menu_handler_;
  SignalConnection dialog_handler_;
  SignalConnection chooser_handler_;
};

}  // namespace tavix::shell
