#pragma once
// Build tools: writes bytes as the body of a C++ unsigned char array.

#include <string>

namespace tavix::buildtool {

// " 0x12, 0x34, ..." with a line break every 24 bytes.
std::string cpp_byte_list(const std::string& bytes);

}  // namespace tavix::buildtool
