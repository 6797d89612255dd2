/*
 * Tries candidate files in order, with the content check kept apart from the file reading so that
 * it also works on plain text. The first valid id is returned at once; otherwise the loop keeps
 * the first failure and passes over candidates that do not exist. The system source runs this loop
 * over two fixed paths and reads them again on each call.
 */
#include "machine_id.h"

#include <cerrno>
#include <optional>

#include "file_layer.h"
#include "windows_error_codes.h"

namespace tavix::store {

namespace {

// 32 digits and a line feed; anything far longer is not a machine id.
constexpr std::size_t kMachineIdFileLimit = 4096;

bool is_hex_digit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::expected<std::string, std::uint32_t> machine_id_from_content(std::string_view content) {
  // Removes one line feed at most: 32 digits followed by "\r\n" leave 33 characters, which the
  // length check answers with kBadFormat.
  if (content.ends_with('\n')) content.remove_suffix(1);
  if (content.empty() || content == "uninitialized") return std::unexpected(error_code::kNotReady);
  if (content.size() != 32) return std::unexpected(error_code::kBadFormat);
  for (char c : content)
    if (!is_hex_digit(c)) return std::unexpected(error_code::kBadFormat);
  return std::string(content);
}

std::expected<std::string, std::uint32_t> read_machine_id(std::span<const std::filesystem::path> candidates) {
  std::optional<std::uint32_t> first_error;
  for (const auto& candidate : candidates) {
    int read_errno = 0;
    // The machine id file may be a link (a read-only /etc points it elsewhere).
    auto content = read_whole_file(candidate, kMachineIdFileLimit, LinkAtPath::follow, &read_errno);
    std::expected<std::string, std::uint32_t> id = std::unexpected(error_code::kFileNotFound);
    if (content) {
      id = machine_id_from_content(*content);
    } else if (read_errno == ENOENT || read_errno == ENOTDIR) {
      // ENOTDIR means a parent in the path is not a folder, so the file is as absent as with
      // ENOENT.
      continue;
    } else {
      id = std::unexpected(read_errno == EACCES || read_errno == EPERM ? error_code::kAccessDenied
                                                                       : error_code::kReadFault);
    }
    if (id) return id;
    // Later failures do not replace the first: an empty first file and a missing second one give
    // kNotReady, not kFileNotFound.
    if (!first_error) first_error = id.error();
  }
  return std::unexpected(first_error.value_or(error_code::kFileNotFound));
}

MachineIdSource system_machine_id_source() {
  return [] {
    static const std::filesystem::path kCandidates[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
    return read_machine_id(kCandidates);
  };
}

}  // namespace tavix::store
