/*
 * Builds the environment on the first call, then returns that same object.
 */
#include "data_protection_api_protector.h"
#include "known_folder_store_folders.h"
#include "store_environment.h"

namespace tavix::store {

const StoreEnvironment& system_store_environment() {
  static const KnownFolderStoreFolders folders(shell_known_folders());
  static const DataProtectionApiProtector protector;
  // Stores references only; static lifetime keeps both objects alive behind them.
  static const StoreEnvironment environment{folders, protector};
  return environment;
}

}  // namespace tavix::store
