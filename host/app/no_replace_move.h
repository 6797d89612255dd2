#pragma once
// Moves a file from one folder to another under a new name without ever
// replacing what is there: a file, a folder or a link (dangling or not) at the
// new name makes the move fail as taken, and nothing is followed.

#include "download_names.h"

namespace tavix::app {

// Both folders are open descriptors; the names are plain file names in them.
// Uses renameat2 with RENAME_NOREPLACE, or, where the file system does not
// support it, a hard link under the new name followed by removing the old one.
PlaceAttempt move_without_replacing(int from_folder, const char* from_name, int to_folder, const char* to_name);

}  // namespace tavix::app
