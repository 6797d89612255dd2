#include "render_mode.h"

#include <filesystem>
#include <system_error>

namespace tavix::shell {
namespace {

bool has_render_node() {
  std::error_code error;
  for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with("renderD")) return true;
  return false;
}

}  // namespace

WebKitHardwareAccelerationPolicy acceleration_policy_for_this_machine() {
  return has_render_node() ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
}

void skip_gl_setup_without_gpu() {
  if (acceleration_policy_for_this_machine() != WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER) return;
  // GTK's own switch: no GL for this program's windows.
  g_setenv("GDK_GL", "disable", FALSE);
  // The engine's switch for its GPU-buffer renderer, which plain software
  // painting never uses.
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
}

}  // namespace tavix::shell
