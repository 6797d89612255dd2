#pragma once
// The web-view shell: opens the main window over the application context and
// runs the window's event loop until the window is closed.

#include <expected>
#include <functional>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "downloads.h"
#include "main_window.h"

namespace tavix::shell {

// Called once the main window is open; whatever it returns is kept alive
// until the event loop ends (the test build attaches its control channel here).
using OpenHook = std::function<std::shared_ptr<void>(MainWindow&, Downloads&)>;

// Runs until the window is closed. Fails when the display cannot be opened,
// or when the window ends the loop itself because its page keeps crashing.
std::expected<void, std::string> run_shell(const app::AppContext& context, const OpenHook& on_open = {});

}  // namespace tavix::shell
