#include "context_thread.h"

#include <pthread.h>

#include <cstring>
#include <exception>

namespace tavix::app {
namespace {

// Owns an initialised pthread attribute object.
class ThreadAttributes {
 public:
  ThreadAttributes() : status_(pthread_attr_init(&attr_)) {}
  ~ThreadAttributes() {
    if (status_ == 0) pthread_attr_destroy(&attr_);
  }
  ThreadAttributes(const ThreadAttributes&) = delete;
  ThreadAttributes& operator=(const ThreadAttributes&) = delete;

  int status() const { return status_; }
  pthread_attr_t* get() { return &attr_; }

 private:
  pthread_attr_t attr_{};
  int status_;
};

// Joins the thread it owns when it goes out of scope.
class JoinedThread {
 public:
  JoinedThread() = default;
  ~JoinedThread() {
    if (started_) pthread_join(thread_, nullptr);
  }
  JoinedThread(const JoinedThread&) = delete;
  JoinedThread& operator=(const JoinedThread&) = delete;

  int start(pthread_attr_t* attr, void* (*entry)(void*), void* arg) {
    int status = pthread_create(&thread_, attr, entry, arg);
    started_ = status == 0;
    return status;
  }

 private:
  pthread_t thread_{};
  bool started_ = false;
};

void* run_work(void* arg) {
  auto* work = static_cast<std::function<void()>*>(arg);
  try {
    (*work)();
  } catch (...) {
    // The work reports its own failures through what it captures; an escaping
    // exception must not cross the thread boundary.
  }
  return nullptr;
}

std::string describe(int status) { return std::strerror(status); }

}  // namespace

std::expected<void, std::string> run_on_thread_with_stack(std::size_t stack_bytes, std::function<void()> work) {
  ThreadAttributes attributes;
  if (attributes.status() != 0) return std::unexpected(describe(attributes.status()));
  if (int status = pthread_attr_setstacksize(attributes.get(), stack_bytes); status != 0)
    return std::unexpected(describe(status));
  JoinedThread thread;
  if (int status = thread.start(attributes.get(), run_work, &work); status != 0)
    return std::unexpected(describe(status));
  return {};
}

}  // namespace tavix::app
