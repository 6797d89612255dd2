#pragma once
// What the store commands need from the machine: where the folders are and
// how the device secret is protected. Tests pass their own.

#include "data_protector.h"
#include "store_folders.h"

namespace tavix::store {

struct StoreEnvironment {
  const StoreFolders& folders;
  const DataProtector& protector;
};

// This system's folders and protection: on Linux the XDG folders of the
// process's environment and the machine-bound protector; on Windows the
// user's known folders and the Data Protection API.
const StoreEnvironment& system_store_environment();

}  // namespace tavix::store
