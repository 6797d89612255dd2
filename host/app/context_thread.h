#pragma once
// Runs one piece of start-up work on a short-lived thread with a stack of the
// given size and waits for it to finish.

#include <cstddef>
#include <expected>
#include <functional>
#include <string>

namespace tavix::app {

inline constexpr std::size_t kContextThreadStack = 8388608;  // 8 MiB

// Fails with the system's description when the thread cannot be started.
// `work` runs to its end before this returns.
std::expected<void, std::string> run_on_thread_with_stack(std::size_t stack_bytes, std::function<void()> work);

}  // namespace tavix::app
