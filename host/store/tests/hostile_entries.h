#pragma once
// Entries a hostile or damaged folder can hold at a store path instead of the
// plain private file the store writes: FIFOs, links, huge files, files open to
// everyone. Where the platform cannot make one, the maker answers false and
// the table skips that row.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <psapi.h>
#include <winioctl.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace tavix::store::testing {

namespace fs = std::filesystem;

#ifdef _WIN32

// Windows folders hold no FIFOs (its pipes live in a namespace of their own).
inline bool make_fifo(const fs::path&) { return false; }

// A symbolic link, where this system lets the user make one and it really
// is a link afterwards (wine 8 answers success but makes nothing).
inline bool make_symlink(const fs::path& target, const fs::path& link) {
  fs::create_directories(link.parent_path());
  if (!CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) return false;
  const DWORD attributes = GetFileAttributesW(link.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// A file of `size` bytes that costs no disk (the end is set, nothing written).
inline void make_huge_file(const fs::path& path, std::uintmax_t size) {
  fs::create_directories(path.parent_path());
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD ignored = 0;
  DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &ignored, nullptr);
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
  SetEndOfFile(file);
  CloseHandle(file);
}

// Windows files have no permission bits (their access lists come from the
// folder).
inline std::optional<unsigned> permission_bits(const fs::path&) { return std::nullopt; }
inline void open_to_everyone(const fs::path&) {}

inline std::uintmax_t peak_memory_bytes() {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return counters.PeakWorkingSetSize;
}

#else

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

// The entry's permission bits (for example 0600).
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

#endif

}  // namespace tavix::store::testing
