#pragma once
// A byte buffer that is overwritten with zeros when it is wiped or dropped:
// the only kind of buffer a plain device secret is ever copied into.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "secure_wipe.h"

namespace tavix::store {

class SecretBytes {
 public:
  SecretBytes() = default;
  explicit SecretBytes(std::size_t size) : bytes_(size) {}
  explicit SecretBytes(std::string_view text) : bytes_(text.begin(), text.end()) {}
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;
  SecretBytes(SecretBytes&& other) noexcept : bytes_(std::move(other.bytes_)) {}
  SecretBytes& operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
      wipe();
      bytes_ = std::move(other.bytes_);
    }
    return *this;
  }
  ~SecretBytes() { wipe(); }

  // Zeroes the bytes; the size stays, so a caller can see they were wiped.
  void wipe() noexcept {
    if (!bytes_.empty()) wipe_memory(bytes_.data(), bytes_.size());
  }

  unsigned char* data() noexcept { return bytes_.data(); }
  const unsigned char* data() const noexcept { return bytes_.data(); }
  std::size_t size() const noexcept { return bytes_.size(); }
  std::span<const unsigned char> bytes() const noexcept { return bytes_; }
  std::string_view text() const noexcept { return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()}; }

 private:
  // Never grown after construction, so no unwiped copy is left behind by a
  // reallocation.
  std::vector<unsigned char> bytes_;
};

}  // namespace tavix::store
