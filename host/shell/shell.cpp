/*
 * Starts the libraries, builds the web context and main window, and blocks in the GTK loop until
 * it ends. Set-up failures and a failure recorded by the window come back as error text.
 */
#include "shell.h"

#include <gtk/gtk.h>
#include <sodium.h>

#include "app/app_identity.h"
#include "asset_scheme.h"
#include "render_mode.h"
#include "web_profile.h"

namespace tavix::shell {

std::expected<void, std::string> run_shell(const app::AppContext& context, const OpenHook& on_open) {
  // A negative result alone is a failure; 1 means the library was already set up.
  if (sodium_init() < 0) return std::unexpected(std::string("the random source is not available"));
  g_set_prgname(std::string(app::kProgramName).c_str());
  g_set_application_name(std::string(context.product_name).c_str());
  skip_gl_setup_without_gpu();
  // The program takes no command line: GTK gets none either.
  if (!gtk_init_check(nullptr, nullptr)) return std::unexpected(std::string("cannot open the display"));

  auto web_context = make_web_context(context.identifier);
  serve_asset_set(web_context.get(), context);

  MainWindow main_window(web_context.get(), context);
  Downloads downloads(web_context.get(), main_window.view());
  // Declared after the window and the downloads, so it is destroyed before both of them.
  std::shared_ptr<void> hook;
  main_window.open();
  if (on_open) hook = on_open(main_window, downloads);
  gtk_main();
  if (const auto& failure = main_window.failure()) return std::unexpected(*failure);
  return {};
}

}  // namespace tavix::shell
