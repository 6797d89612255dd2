#include "file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "unique_fd.h"

namespace tavix::store {

std::string os_reason(int error) {
  return std::system_category().message(error) + " (os error " + std::to_string(error) + ")";
}

bool file_info_available(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& path, int* error_out) {
  const auto fail = [&](int error) -> std::expected<std::string, std::string> {
    if (error_out) *error_out = error;
    return std::unexpected(os_reason(error));
  };
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return fail(errno);
  std::string content;
  char chunk[8192];
  for (;;) {
    const ssize_t got = ::read(fd.get(), chunk, sizeof chunk);
    if (got < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (got == 0) break;
    content.append(chunk, static_cast<std::size_t>(got));
  }
  return content;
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
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (!fd) return std::unexpected(os_reason(errno));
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
