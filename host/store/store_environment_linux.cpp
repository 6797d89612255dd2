/*
 * Builds the environment on the first call and hands out the same object afterwards.
 */
#include "store_environment.h"

#include "machine_bound_protector.h"
#include "xdg_store_folders.h"

namespace tavix::store {

const StoreEnvironment& system_store_environment() {
  static const XdgStoreFolders folders(process_environment());
  static const MachineBoundProtector protector(system_machine_id_source());
  // Holds references, so both objects must be static as well.
  static const StoreEnvironment environment{folders, protector};
  return environment;
}

}  // namespace tavix::store
