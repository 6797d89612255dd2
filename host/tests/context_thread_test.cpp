// Start-up work on a thread with a large stack.

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstddef>
#include <limits>
#include <stdexcept>

#include "app/context_thread.h"

using tavix::app::kContextThreadStack;
using tavix::app::run_on_thread_with_stack;

TEST(ContextThread, RunsTheWorkToItsEndOnAnEightMebibyteStack) {
  std::size_t stack = 0;
  bool other_thread = false;
  const pthread_t caller = pthread_self();
  // The work writes to locals of this test by reference and they are read right after the call, so
  // the call must not return before the work has ended.
  auto ran = run_on_thread_with_stack(kContextThreadStack, [&] {
    pthread_attr_t attr;
    // Fills attr with the values of the running thread, not with defaults, so it needs no init
    // before but a destroy after.
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &stack);
    pthread_attr_destroy(&attr);
    other_thread = !pthread_equal(caller, pthread_self());
  });
  ASSERT_TRUE(ran) << ran.error();
  EXPECT_EQ(kContextThreadStack, 8388608u);
  // At least, not equal, as the system may give more than was asked for.
  EXPECT_GE(stack, kContextThreadStack);
  EXPECT_TRUE(other_thread);
}

TEST(ContextThread, ReportsAThreadThatCannotStart) {
  bool ran_work = false;
  // Half the range of size_t is more than can be mapped, so the thread cannot be created and the
  // work must not run.
  auto ran = run_on_thread_with_stack(std::numeric_limits<std::size_t>::max() / 2, [&] { ran_work = true; });
  ASSERT_FALSE(ran);
  EXPECT_FALSE(ran.error().empty());
  EXPECT_FALSE(ran_work);
}

// An exception that leaves a thread's function ends the whole program, so it has to be caught
// there. The result is still a success: it reports that the thread ran, not that the work
// succeeded.
TEST(ContextThread, AnEscapingExceptionStaysOnTheThread) {
  bool reached = false;
  auto ran = run_on_thread_with_stack(kContextThreadStack, [&] {
    reached = true;
    throw std::runtime_error("context build failed");
  });
  EXPECT_TRUE(ran);
  EXPECT_TRUE(reached);
}
