#pragma once
// Runs a store call on a thread of its own and waits a bounded time for its
// answer: a call that blocks (on a FIFO, say) fails the test run instead of
// hanging it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <utility>

namespace tavix::store::testing {

inline constexpr std::chrono::seconds kCallDeadline{20};

template <typename Call>
auto within_deadline(const char* what, Call call) -> decltype(call()) {
  using Answer = decltype(call());
  std::promise<Answer> promise;
  auto answer = promise.get_future();
  // The thread owns the promise: it may still be inside set_value() when the
  // answer is taken here.
  std::thread([promise = std::move(promise), call = std::move(call)]() mutable { promise.set_value(call()); }).detach();
  if (answer.wait_for(kCallDeadline) != std::future_status::ready) {
    // The blocked thread cannot be stopped, so neither can the test process.
    std::fprintf(stderr, "FAILED: %s did not answer within %lld s\n", what,
                 static_cast<long long>(kCallDeadline.count()));
    std::fflush(stderr);
    std::_Exit(1);
  }
  return answer.get();
}

}  // namespace tavix::store::testing
