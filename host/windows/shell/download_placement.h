#pragma once
// Where the booth's exported files go on Windows: the engine writes each into
// a private staging folder inside the user's Downloads known folder; a
// finished file is then moved to the suggested name, or " (n)" before the
// extension, by MoveFileExW without MOVEFILE_REPLACE_EXISTING, so nothing at
// a name is ever replaced (app/download_names.h has the naming rules).

#include <expected>
#include <string>

#include "app/download_names.h"

namespace tavix::windows {

struct DownloadFolders {
  std::wstring downloads;
  std::wstring staging;  // inside `downloads`, so the move is a rename on one volume
};

// The user's Downloads folder and its staging folder (made when missing).
std::expected<DownloadFolders, std::string> download_folders();

inline constexpr wchar_t kStagingFolderName[] = L".tavix-cabin-staging";

// One attempt: taken when anything is at `to` already.
app::PlaceAttempt move_without_replacing(const std::wstring& from, const std::wstring& to);

// Moves `staged` into `folder` under the first free name for `suggested`;
// answers the name it got, or why it was not placed (the staged file is then
// removed).
std::expected<std::wstring, std::string> place_download(const std::wstring& staged, const std::wstring& folder,
                                                        const std::wstring& suggested);

}  // namespace tavix::windows
