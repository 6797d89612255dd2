#pragma once
// What the page may learn about its own window (a read-only query).

#include <string>

#include <nlohmann/json.hpp>

namespace tavix::bridge {

struct WindowState {
  std::string title;
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  bool maximized = false;
  bool minimized = false;
  bool focused = false;
  bool visible = false;
  bool decorated = false;
  bool resizable = false;
};

nlohmann::json to_json(const WindowState& state);

}  // namespace tavix::bridge
