#include "page_refusals.h"

namespace tavix::shell {

PageRefusals::PageRefusals(WebKitWebView* view)
    : print_handler_(view, "print", G_CALLBACK(on_print), nullptr),
      menu_handler_(view, "context-menu", G_CALLBACK(on_context_menu), nullptr),
      dialog_handler_(view, "script-dialog", G_CALLBACK(on_script_dialog), nullptr),
      chooser_handler_(view, "run-file-chooser", G_CALLBACK(on_file_chooser), nullptr) {}

PageRefusals::~PageRefusals() = default;

// Returning TRUE tells the engine the request was handled: nothing is shown.
gboolean PageRefusals::on_print(WebKitWebView*, WebKitPrintOperation*, gpointer) { return TRUE; }

gboolean PageRefusals::on_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
  return TRUE;
}

gboolean PageRefusals::on_script_dialog(WebKitWebView*, WebKitScriptDialog* dialog, gpointer) {
  // Unshown, alert returns at once, confirm answers false and prompt null. A
  // page asking before it is left is left all the same, so no page can keep
  // the booth from blanking its frame or reloading.
  if (webkit_script_dialog_get_dialog_type(dialog) == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM)
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
  return TRUE;
}

gboolean PageRefusals::on_file_chooser(WebKitWebView*, WebKitFileChooserRequest* request, gpointer) {
  // No dialog, no file: the input gets the same answer as a person pressing
  // cancel, so nothing the booth's user can read reaches the page.
  webkit_file_chooser_request_cancel(request);
  return TRUE;
}

}  // namespace tavix::shell
