#include <windows.h>

#include <algorithm>
#include <limits>

#include "file_layer.h"
#include "unique_handle.h"
#include "windows_text.h"

// The store's file layer on the wide-character Win32 calls. Every open shares
// read, write and delete with other programs, as the booth's copies always
// have been, and first opens the entry at the path itself
// (FILE_FLAG_OPEN_REPARSE_POINT): a symbolic link, junction or mount point
// there is refused, while the folders above may be redirected.

namespace tavix::store {

namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct Failure {
  DWORD code;
  std::string reason;
};

Failure system_failure(DWORD code) { return {code, os_reason(static_cast<int>(code))}; }
Failure last_failure() { return system_failure(GetLastError()); }

struct FileIdentity {
  DWORD volume;
  DWORD index_high;
  DWORD index_low;
  bool operator==(const FileIdentity&) const = default;
};

struct RegularFile {
  UniqueHandle handle;
  std::uint64_t size;
};

std::expected<FileIdentity, Failure> identity_of(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return std::unexpected(last_failure());
  return FileIdentity{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
}

// Opens the entry at `path` and accepts it only as a regular disk file.
// A link (a name-surrogate reparse point) is refused unless `links` says to
// follow it; any other reparse point (a placeholder of a cloud or
// deduplicated file) is opened once more through its file system filter,
// which must yield the same file.
std::expected<RegularFile, Failure> open_regular_file(const std::filesystem::path& path, DWORD access,
                                                      DWORD disposition, LinkAtPath links) {
  const DWORD flags = FILE_ATTRIBUTE_NORMAL | (links == LinkAtPath::refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  UniqueHandle handle(CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, flags, nullptr));
  if (!handle) return std::unexpected(last_failure());
  if (GetFileType(handle.get()) != FILE_TYPE_DISK)
    return std::unexpected(Failure{ERROR_INVALID_FUNCTION, std::string(kNotARegularFile)});

  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!GetFileInformationByHandleEx(handle.get(), FileAttributeTagInfo, &tag, sizeof tag))
    return std::unexpected(last_failure());
  if (tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::unexpected(system_failure(ERROR_ACCESS_DENIED));
  if (tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    if (IsReparseTagNameSurrogate(tag.ReparseTag)) return std::unexpected(system_failure(kWindowsStoppedOnSymlink));
    const auto entry = identity_of(handle.get());
    if (!entry) return std::unexpected(entry.error());
    UniqueHandle filtered(
        CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!filtered) return std::unexpected(last_failure());
    const auto file = identity_of(filtered.get());
    if (!file) return std::unexpected(file.error());
    if (!(*file == *entry)) return std::unexpected(system_failure(kWindowsStoppedOnSymlink));
    handle = std::move(filtered);
  }

  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle.get(), &size)) return std::unexpected(last_failure());
  return RegularFile{std::move(handle), static_cast<std::uint64_t>(size.QuadPart)};
}

std::expected<std::string, Failure> read_regular_file(const std::filesystem::path& path, std::size_t limit,
                                                      LinkAtPath links) {
  auto file = open_regular_file(path, GENERIC_READ, OPEN_EXISTING, links);
  if (!file) return std::unexpected(file.error());
  const Failure too_large{ERROR_FILE_TOO_LARGE, too_large_reason(limit)};
  if (file->size > limit) return std::unexpected(too_large);

  // The limit holds for what is actually read: the file may grow meanwhile.
  std::string content(limit + 1, '\0');
  std::size_t filled = 0;
  while (filled < content.size()) {
    const auto want = static_cast<DWORD>(std::min<std::size_t>(content.size() - filled, 1u << 20));
    DWORD got = 0;
    if (!ReadFile(file->handle.get(), content.data() + filled, want, &got, nullptr))
      return std::unexpected(last_failure());
    if (got == 0) break;
    filled += got;
  }
  if (filled > limit) return std::unexpected(too_large);
  content.resize(filled);
  return content;
}

bool is_absent(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

}  // namespace

std::string os_reason(int code) {
  std::string message = system_message(static_cast<std::uint32_t>(code));
  if (message.empty()) message = "unknown error";
  return message + " (os error " + std::to_string(code) + ")";
}

std::string path_text(const std::filesystem::path& path) { return utf8_from_wide(path.native()); }

bool file_info_available(const std::filesystem::path& path) {
  // The entry's own attributes: a link is described, not followed.
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& path, std::size_t limit,
                                                        LinkAtPath links, int* error_out) {
  auto content = read_regular_file(path, limit, links);
  if (content) return std::move(*content);
  if (error_out) *error_out = static_cast<int>(content.error().code);
  return std::unexpected(std::move(content.error().reason));
}

std::expected<void, std::string> create_folder_tree(const std::filesystem::path& folder) {
  std::filesystem::path partial = folder.root_path();
  for (const auto& part : folder.relative_path()) {
    if (part.empty()) continue;
    partial /= part;
    const DWORD attributes = GetFileAttributesW(partial.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
      // A folder above the store folder may be a junction or link (redirected profiles).
      if (attributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      return std::unexpected(os_reason(ERROR_DIRECTORY));
    }
    if (const DWORD code = GetLastError(); !is_absent(code)) return std::unexpected(os_reason(static_cast<int>(code)));
    // Default security: the folder inherits the user profile's private access list.
    if (!CreateDirectoryW(partial.c_str(), nullptr)) {
      if (const DWORD code = GetLastError(); code != ERROR_ALREADY_EXISTS)
        return std::unexpected(os_reason(static_cast<int>(code)));
    }
  }
  return {};
}

std::expected<void, std::string> write_file_in_place(const std::filesystem::path& path, std::string_view bytes) {
  // Opened, not created anew: the file is cut only once it is known to be a
  // regular file. A new file inherits the folder's access list.
  auto file = open_regular_file(path, GENERIC_WRITE, OPEN_ALWAYS, LinkAtPath::refuse);
  if (!file) return std::unexpected(file.error().reason);
  const HANDLE handle = file->handle.get();
  if (!SetEndOfFile(handle)) return std::unexpected(last_failure().reason);  // at offset 0: length 0

  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), chunk, &written, nullptr)) return std::unexpected(last_failure().reason);
    if (written == 0) return std::unexpected(std::string("failed to write whole buffer"));
    bytes.remove_prefix(written);
  }
  if (!FlushFileBuffers(handle)) return std::unexpected(last_failure().reason);
  if (!file->handle.close()) return std::unexpected(last_failure().reason);
  return {};
}

std::expected<void, std::string> remove_file_if_present(const std::filesystem::path& path) {
  // DeleteFileW removes a link itself, never its target.
  if (DeleteFileW(path.c_str())) return {};
  const DWORD code = GetLastError();
  // ERROR_PATH_NOT_FOUND: a folder on the way is missing or a file.
  if (is_absent(code)) return {};
  return std::unexpected(os_reason(static_cast<int>(code)));
}

}  // namespace tavix::store
