/*
 * Spells each byte as a two-digit hex literal with a trailing comma.
 */
#include "cpp_byte_list.h"

namespace tavix::buildtool {

std::string cpp_byte_list(const std::string& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 6 + bytes.size() / 4);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i % 24 == 0) out += "\n ";
    // Made unsigned first: a negative char shifted right would index outside kHex.
    const auto byte = static_cast<unsigned char>(bytes[i]);
    out += " 0x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
    out += ',';
  }
  return out + "\n";
}

}  // namespace tavix::buildtool
