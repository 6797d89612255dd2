/*
 * Builds one flat JSON object; each inner list is a pair led by a text, which makes nlohmann::json
 * choose an object over an array.
 */
#include "window_state.h"

namespace tavix::bridge {

nlohmann::json to_json(const WindowState& state) {
  return {
      {"title", state.title},           {"width", state.width},         {"height", state.height},
      {"fullscreen", state.fullscreen}, {"maximized", state.maximized}, {"minimized", state.minimized},
      {"focused", state.focused},       {"visible", state.visible},     {"decorated", state.decorated},
      {"resizable", state.resizable},
  };
}

}  // namespace tavix::bridge
