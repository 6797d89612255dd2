// The context thread on Windows (winpthreads): the work runs on another
// thread whose stack holds the 8 MiB asked for.

#include <gtest/gtest.h>
#include <windows.h>

#include "app/context_thread.h"

using tavix::app::kContextThreadStack;
using tavix::app::run_on_thread_with_stack;

TEST(ContextThreadWindows, RunsTheWorkOnAnEightMebibyteStack) {
  ULONG_PTR low = 0;
  ULONG_PTR high = 0;
  DWORD thread = 0;
  auto ran = run_on_thread_with_stack(kContextThreadStack, [&] {
    GetCurrentThreadStackLimits(&low, &high);
    thread = GetCurrentThreadId();
  });
  ASSERT_TRUE(ran) << ran.error();
  EXPECT_GE(high - low, kContextThreadStack);
  EXPECT_NE(thread, GetCurrentThreadId());
}
