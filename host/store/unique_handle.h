/*
 * Gives a Windows HANDLE a single owner. A move hands it over and leaves INVALID_HANDLE_VALUE
 * behind; the object that still has it closes it on destruction, on move assignment or through
 * close().
 */
#pragma once
// Owns one Windows file handle and closes it when dropped.

#include <windows.h>

#include <utility>

namespace tavix::store {

class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE handle) noexcept : handle_(handle) {}
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    // Without this check a self-move would close the handle and lose it.
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  ~UniqueHandle() { reset(); }

  HANDLE get() const noexcept { return handle_; }
  // Windows calls report failure with either value, depending on the call, so both count as empty.
  explicit operator bool() const noexcept { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }

  // Closes now; false (with GetLastError() set) when closing failed.
  bool close() noexcept {
    // An empty object answers true.
    const bool closed = *this ? CloseHandle(handle_) != 0 : true;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  void reset() noexcept {
    if (*this) CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

}  // namespace tavix::store
