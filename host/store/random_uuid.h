#pragma once
// Random version-4 UUIDs from the system's cryptographic random source.

#include <string>

namespace tavix::store {

// 36 characters: lowercase hexadecimal in groups 8-4-4-4-12 joined by "-".
std::string random_uuid_v4();

}  // namespace tavix::store
