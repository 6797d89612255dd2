#pragma once
// Test builds only: the wall-clock moments of the booth's start and the
// requests its page made, for the start-up benchmark (bench/startup/), which
// asks for them through the control channel ("marks"). The shipped program
// records none of them.
//
// Moments: "main entered", "context built" (main.cpp), "window shown" (the
// window is mapped on screen), "load started" (the page process has begun the
// first navigation), "load finished". Requests: the address of each resource
// load the page starts, in order (the first 200). Times are milliseconds since
// the epoch, the clock of the page's performance.timeOrigin.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string_view>

#include <nlohmann/json.hpp>

namespace tavix::test_hook {

// Records now under `name` the first time `name` is reached.
void mark_start(std::string_view name);

// Records the moments and requests that only the window and its web view see.
void watch_start(GtkWindow* window, WebKitWebView* view);

// {"moments": {"<name>": ms, ...}, "requests": [{"uri": "...", "ms": ms}, ...]}
nlohmann::json start_marks();

}  // namespace tavix::test_hook
