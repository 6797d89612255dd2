// Entry of the booth's host program: builds the application context on a
// thread with a large stack, opens the main window and runs its event loop
// until the window is closed. Start failures end the program with status 101.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/app_context.h"
#include "app/context_thread.h"
#include "shell/shell.h"

#ifdef TAVIX_TEST_BUILD
#include "test_hook/control_channel.h"
#include "test_hook/start_marks.h"
#endif

namespace {

constexpr int kStartFailure = 101;

[[noreturn]] void fail_start(const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
  std::exit(kStartFailure);
}

}  // namespace

int main([[maybe_unused]] int argc, [[maybe_unused]] char** argv) {
  tavix::shell::OpenHook on_open;
#ifdef TAVIX_TEST_BUILD
  tavix::test_hook::mark_start("main entered");
  // Test builds only: let the test driver steer the window through an
  // inherited file descriptor. Shipped builds read no command line at all.
  on_open = tavix::test_hook::control_hook_from_arguments(argc, argv);
#endif

  std::optional<std::expected<tavix::app::AppContext, std::string>> built;
  auto thread = tavix::app::run_on_thread_with_stack(tavix::app::kContextThreadStack,
                                                     [&built] { built = tavix::app::build_app_context(); });
  if (!thread) fail_start("unable to create thread with 8MiB stack: " + thread.error());
  if (!built || !*built)
    fail_start("application context failed during creation" + (built ? ": " + built->error() : std::string()));
#ifdef TAVIX_TEST_BUILD
  tavix::test_hook::mark_start("context built");
#endif

  auto ran = tavix::shell::run_shell(**built, on_open);
  if (!ran) fail_start("error while running tavix cabin: " + ran.error());
  return 0;
}
