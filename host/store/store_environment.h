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

// The XDG folders of the process's environment and this machine's protection.
const StoreEnvironment& system_store_environment();

}  // namespace tavix::store
