#pragma once
// Entries a hostile or damaged folder can hold at a store path instead of the
// plain private file the store writes: FIFOs, links, huge files, files open to
// everyone. Where the platform cannot make one, the maker answers false and
// the table skips that row.

#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

namespace tavix::store::testing {

namespace fs = std::filesystem;

inline bool make_fifo(const fs::path& path) {
  fs::create_directories(path.parent_path());
  return ::mkfifo(path.c_str(), 0600) == 0;
}

inline bool make_symlink(const fs::path& target, const fs::path& link) {
  fs::create_directories(link.parent_path());
  std::error_code error;
  fs::create_symlink(target, link, error);
  return !error;
}

// A sparse file: it costs no disk, but reading it whole would cost `size` bytes.
inline void make_huge_file(const fs::path& path, std::uintmax_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).close();
  fs::resize_file(path, size);
}

// The file's permission bits (for example 0600); nullopt where files have none.
inline std::optional<unsigned> permission_bits(const fs::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return std::nullopt;
  return static_cast<unsigned>(info.st_mode & 07777);
}

inline void open_to_everyone(const fs::path& path) { fs::permissions(path, fs::perms(0644)); }

// The most memory the process has held so far.
inline std::uintmax_t peak_memory_bytes() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::uintmax_t>(usage.ru_maxrss) * 1024;  // kilobytes on Linux
}

}  // namespace tavix::store::testing
