#pragma once
// The few file operations of the store, with the system's reason on failure.

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>

namespace tavix::store {

// The system's description of errno `error`, e.g. "Not a directory (os error 20)".
std::string os_reason(int error);

// True when the file's information can be read (in particular: it exists).
bool file_info_available(const std::filesystem::path& path);

// The whole content of a file, or the reason it could not be read. When
// `error_out` is given it receives the errno of a failure.
std::expected<std::string, std::string> read_whole_file(const std::filesystem::path& path,
                                                        int* error_out = nullptr);

// Creates `folder` and every missing folder above it (mode 0700).
std::expected<void, std::string> create_folder_tree(const std::filesystem::path& folder);

// Creates the file or cuts an existing one to length 0, writes all bytes,
// flushes them to disk and closes the file. The write is in place: a crash in
// the middle can leave the file empty or cut short.
std::expected<void, std::string> write_file_in_place(const std::filesystem::path& path, std::string_view bytes);

// Deletes a file; one that does not exist counts as deleted.
std::expected<void, std::string> remove_file_if_present(const std::filesystem::path& path);

}  // namespace tavix::store
