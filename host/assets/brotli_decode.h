#pragma once
// Decompresses one embedded asset (Brotli, RFC 7932) when it is served.

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace tavix::assets {

// `expected_size` is the size recorded at build time; a content that does not
// decompress to exactly that many bytes is a build fault and reported as such.
std::expected<std::vector<unsigned char>, std::string> brotli_decompress(std::span<const unsigned char> compressed,
                                                                         std::size_t expected_size);

}  // namespace tavix::assets
