/*
 * Runs sodium_init on the first call and keeps the outcome, so a failure is not retried.
 */
#include "sodium_ready.h"

#include <sodium.h>

namespace tavix::store {

bool sodium_ready() {
  // An already initialised library answers 1, so only negative values mean failure.
  static const bool ready = sodium_init() >= 0;
  return ready;
}

}  // namespace tavix::store
