#pragma once
// The product icon rendered to PNG in every size the program carries
// (generated when the program is built from host/icons/tavix-cabin.svg).

#include <span>

namespace tavix::icons {

struct ProductIcon {
  int size;  // pixels, square
  std::span<const unsigned char> png;
};

std::span<const ProductIcon> product_icons();

}  // namespace tavix::icons
