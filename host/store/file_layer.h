#pragma once
// The few file operations of the store, with the system's reason on failure
// (file_layer_posix.cpp, file_layer_win32.cpp). The store's folders are the
// user's, but whatever sits at a store path may be hostile or damaged: reads
// and writes take only a regular file, never follow a link at the store path
// itself (the folders above it may be links) and never wait on a file that is
// not a disk file.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavix::store {

// Largest copy of the enrollment record a read accepts; a record is a few
// hundred bytes.
inline constexpr std::size_t kRecordFileLimit = 64 * 1024;
// Largest installation id file a read accepts; an id is at most 120 bytes.
inline constexpr std::size_t kIdFileLimit = 1024;

// ERROR_STOPPED_ON_SYMLINK, which not every Windows SDK names: the reason of
// a link at a store path on Windows.
inline constexpr int kWindowsStoppedOnSymlink = 681;

// The file layer's own reasons, for files the system would have opened.
inline constexpr std::string_view kNotARegularFile = "not a regular file";
std::string too_large_reason(std::size_t limit);  // "larger than <limit> bytes"

// The system's description of error `code` (errno, or GetLastError() on
// Windows), e.g. "Not a directory (os error 20)".
std::string os_reason(int code);

// The path as UTF-8 text, as every text the page sees carries it.
std::string path_text(const std::filesystem::path& path);

// True when the entry at `path` itself can be described (in particular: it
// exists). A link counts as an entry, whether or not its target exists.
bool file_info_available(const std::filesystem::path& path);

// Whether a read follows a link at the path itself. Store files: never.
enum class LinkAtPath { refuse, follow };

// The whole content of a regular file of at most `limit` bytes, or the reason
// it could not be read. When `error_out` is given it receives the system's
// error code of a failure (the layer's own refusals on Linux: EISDIR, EINVAL
// for a file that is not regular, EFBIG for one over the limit).
std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& path, std::size_t limit,
                                                        LinkAtPath links = LinkAtPath::refuse,
                                                        int* error_out = nullptr);

// Creates `folder` and every missing folder above it (on Linux mode 0700; on
// Windows with the access list inherited from above).
std::expected<void, std::string> create_folder_tree(const std::filesystem::path& folder);

// Creates the file, or opens an existing regular file and cuts it to length
// 0; then writes all bytes, flushes them to disk and closes the file. On Linux
// the file is made private (mode 0600) before anything is written; Windows
// files keep the access list their folder gave them. A link at the path is
// refused, not written through. The write is in place: a crash in the middle
// can leave the file empty or cut short.
std::expected<void, std::string> write_file_in_place(const std::filesystem::path& path, std::string_view bytes);

// Deletes a file (a link itself, not its target); one that does not exist
// counts as deleted.
std::expected<void, std::string> remove_file_if_present(const std::filesystem::path& path);

}  // namespace tavix::store
