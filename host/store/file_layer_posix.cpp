#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "file_layer.h"
#include "unique_fd.h"

namespace tavix::store {

namespace {

constexpr mode_t kPrivateFileMode = 0600;

// A failure with its errno and the reason a page sees.
struct Failure {
  int code;
  std::string reason;
};

Failure system_failure(int code) { return {code, os_reason(code)}; }

// Accepts only a regular file (a folder reads as EISDIR, as read() would
// report it).
std::expected<struct stat, Failure> regular_file_info(int fd) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return std::unexpected(system_failure(errno));
  if (S_ISDIR(info.st_mode)) return std::unexpected(system_failure(EISDIR));
  if (!S_ISREG(info.st_mode)) return std::unexpected(Failure{EINVAL, std::string(kNotARegularFile)});
  return info;
}

// The descriptor was opened without blocking so that a FIFO or a device
// cannot stall the open; a regular file gets ordinary blocking reads and
// writes back.
std::expected<void, Failure> restore_blocking(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return std::unexpected(system_failure(errno));
  return {};
}

std::expected<std::string, Failure> read_regular_file(const std::filesystem::path& path, std::size_t limit,
                                                      LinkAtPath links) {
  int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (links == LinkAtPath::refuse) flags |= O_NOFOLLOW;
  UniqueFd fd(::open(path.c_str(), flags));
  if (!fd) return std::unexpected(system_failure(errno));
  const auto info = regular_file_info(fd.get());
  if (!info) return std::unexpected(info.error());
  const Failure too_large{EFBIG, too_large_reason(limit)};
  if (static_cast<std::uintmax_t>(info->st_size) > limit) return std::unexpected(too_large);
  if (auto blocking = restore_blocking(fd.get()); !blocking) return std::unexpected(blocking.error());

  // The size may change while the file is read: the limit holds for what is
  // actually read, one byte past it is enough to know.
  std::string content(limit + 1, '\0');
  std::size_t filled = 0;
  while (filled < content.size()) {
    const ssize_t got = ::read(fd.get(), content.data() + filled, content.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(system_failure(errno));
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > limit) return std::unexpected(too_large);
  content.resize(filled);
  return content;
}

}  // namespace

std::string os_reason(int code) {
  return std::system_category().message(code) + " (os error " + std::to_string(code) + ")";
}

std::string path_text(const std::filesystem::path& path) { return path.native(); }

bool file_info_available(const std::filesystem::path& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& path, std::size_t limit,
                                                        LinkAtPath links, int* error_out) {
  auto content = read_regular_file(path, limit, links);
  if (content) return std::move(*content);
  if (error_out) *error_out = content.error().code;
  return std::unexpected(std::move(content.error().reason));
}

std::expected<void, std::string> create_folder_tree(const std::filesystem::path& folder) {
  std::filesystem::path partial;
  for (const auto& part : folder) {
    partial /= part;
    if (part.empty()) continue;
    struct stat info {};
    if (::stat(partial.c_str(), &info) == 0) {
      if (S_ISDIR(info.st_mode)) continue;
      return std::unexpected(os_reason(ENOTDIR));
    }
    if (errno != ENOENT) return std::unexpected(os_reason(errno));
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return std::unexpected(os_reason(errno));
  }
  return {};
}

std::expected<void, std::string> write_file_in_place(const std::filesystem::path& path, std::string_view bytes) {
  // No O_TRUNC: the file is cut only once it is known to be a regular file.
  UniqueFd fd(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, kPrivateFileMode));
  // ENXIO: a FIFO without a reader (or a device without its device), which
  // a non-blocking open for writing refuses.
  if (!fd) return std::unexpected(errno == ENXIO ? std::string(kNotARegularFile) : os_reason(errno));
  const auto info = regular_file_info(fd.get());
  if (!info) return std::unexpected(info.error().reason);
  if ((info->st_mode & 07777) != kPrivateFileMode && ::fchmod(fd.get(), kPrivateFileMode) != 0)
    return std::unexpected(os_reason(errno));
  if (auto blocking = restore_blocking(fd.get()); !blocking) return std::unexpected(blocking.error().reason);
  if (::ftruncate(fd.get(), 0) != 0) return std::unexpected(os_reason(errno));

  while (!bytes.empty()) {
    const ssize_t written = ::write(fd.get(), bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(os_reason(errno));
    }
    if (written == 0) return std::unexpected(std::string("failed to write whole buffer"));
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::fsync(fd.get()) != 0) return std::unexpected(os_reason(errno));
  if (fd.close() != 0) return std::unexpected(os_reason(errno));
  return {};
}

std::expected<void, std::string> remove_file_if_present(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) == 0) return {};
  // ENOTDIR: a folder on the way is a file, so this file cannot exist either.
  if (errno == ENOENT || errno == ENOTDIR) return {};
  return std::unexpected(os_reason(errno));
}

}  // namespace tavix::store
