#pragma once
// The main window of the booth: the one window of the program.

#include <string_view>

namespace tavix::app {

struct WindowConfig {
  std::string_view label;
  std::string_view title;
  int width;  // size when not maximized, logical pixels
  int height;
  int min_width;
  int min_height;
  bool maximized;
  bool fullscreen;
  bool resizable;
  bool decorated;
  std::string_view start_uri;
};

}  // namespace tavix::app
