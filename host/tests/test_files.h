#pragma once
// Small helpers shared by the host tests.

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace tavix::test {

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string staged(const std::string& name) { return read_file(std::string(TAVIX_STAGED_WEB_DIR) + "/" + name); }

// {"pages": {"/x.html": [...]}, "scripts": {"/x.js": "..."}} from node's crypto.
inline nlohmann::json expected_hashes() { return nlohmann::json::parse(read_file(TAVIX_EXPECTED_HASHES)); }

}  // namespace tavix::test
