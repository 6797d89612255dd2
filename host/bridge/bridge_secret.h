#pragma once
// A fresh random secret for this run of the bridge (64 hex digits).

#include <string>

namespace tavix::bridge {

// Requires sodium_init() to have run.
std::string new_bridge_secret();

}  // namespace tavix::bridge
