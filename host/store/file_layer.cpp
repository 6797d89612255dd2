/*
 * Builds the refusal text for files over a byte limit.
 */
#include "file_layer.h"

namespace tavix::store {

std::string too_large_reason(std::size_t limit) { return "larger than " + std::to_string(limit) + " bytes"; }

}  // namespace tavix::store
