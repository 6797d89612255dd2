/*
 * Decodes in one call into a buffer of the recorded size, so the output can never grow past it.
 */
#include "brotli_decode.h"

#include <brotli/decode.h>

namespace tavix::assets {

std::expected<std::vector<unsigned char>, std::string> brotli_decompress(std::span<const unsigned char> compressed,
                                                                         std::size_t expected_size) {
  std::vector<unsigned char> plain(expected_size);
  // Goes in as the room available and comes out as the bytes written; longer content fails the
  // decode, shorter content the size check.
  std::size_t decoded_size = plain.size();
  auto result = BrotliDecoderDecompress(compressed.size(), compressed.data(), &decoded_size, plain.data());
  if (result != BROTLI_DECODER_RESULT_SUCCESS)
    return std::unexpected(std::string("embedded asset is not valid Brotli data"));
  if (decoded_size != expected_size) return std::unexpected(std::string("embedded asset has the wrong size"));
  return plain;
}

}  // namespace tavix::assets
