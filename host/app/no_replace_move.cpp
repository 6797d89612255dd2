/*
 * Makes one placing attempt and sorts the outcome into placed, taken or failed, which
 * place_under_free_name uses to go on to the next number or stop.
 */
#include "no_replace_move.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tavix::app {
namespace {

PlaceAttempt from_errno(int error) {
  if (error == EEXIST || error == ENOTEMPTY) return {PlaceResult::taken, {}};
  return {PlaceResult::failed, std::strerror(error)};
}

}  // namespace

PlaceAttempt move_without_replacing(int from_folder, const char* from_name, int to_folder, const char* to_name) {
  if (renameat2(from_folder, from_name, to_folder, to_name, RENAME_NOREPLACE) == 0) return {PlaceResult::placed, {}};
  const int error = errno;
  // These three errors lead to the link fallback; others are final.
  if (error != EINVAL && error != ENOSYS && error != EOPNOTSUPP) return from_errno(error);
  // No RENAME_NOREPLACE here: a new hard link never replaces either.
  if (linkat(from_folder, from_name, to_folder, to_name, 0) != 0) return from_errno(errno);
  // Removed only after the link exists, so the file has a name throughout.
  unlinkat(from_folder, from_name, 0);
  return {PlaceResult::placed, {}};
}

}  // namespace tavix::app
