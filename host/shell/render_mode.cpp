#include "render_mode.h"

#include <EGL/egl.h>
#include <dlfcn.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "gpu_gl_driver.h"

namespace tavix::shell {
namespace {

bool has_render_node() {
  std::error_code error;
  for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with("renderD")) return true;
  return false;
}

// The engine sets up EGL in the window process as it starts the page process,
// although with plain software painting only the page process uses it; that
// loads Mesa's software GL (with LLVM) into the window process: about 50 MiB
// resident and a good part of the start. The GL dispatch library chooses its
// drivers once, at its first call, from __EGL_VENDOR_LIBRARY_FILENAMES: make
// that first call here with an empty list, then take the variable back, so
// that the page process, started later with this environment, finds its
// driver as before. The engine copes with a window process without EGL. The
// library stays loaded for the life of the process, as the engine keeps it
// loaded anyway. Where a render node had to be asked for its driver, the
// drivers are chosen already and this changes nothing.
void keep_gl_driver_out_of_window_process() {
  constexpr const char* kVendorFiles = "__EGL_VENDOR_LIBRARY_FILENAMES";
  if (g_getenv(kVendorFiles) || g_getenv("__EGL_VENDOR_LIBRARY_DIRS")) return;
  void* library = dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL);
  if (!library) return;
  auto* query_string = reinterpret_cast<decltype(&eglQueryString)>(dlsym(library, "eglQueryString"));
  if (!query_string) return;
  g_setenv(kVendorFiles, "/dev/null", TRUE);
  query_string(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  g_unsetenv(kVendorFiles);
}

// GPU painting only where a GL driver of the GPU's own draws: behind a render
// node Mesa may have nothing but its software rasteriser, on which the
// engine's GPU painting shows a page without any text. Such a machine paints
// in software like one without a GPU, and says so once on standard error.
WebKitHardwareAccelerationPolicy decide_acceleration_policy() {
  if (!has_render_node()) return WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
  const auto driver = probe_gpu_gl_driver();
  if (driver.kind != GpuGlDriver::Kind::software_only) return WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS;
  std::fprintf(stderr, "no GL driver of the GPU's own (%s): the page paints in software\n", driver.found.c_str());
  return WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER;
}

}  // namespace

WebKitHardwareAccelerationPolicy acceleration_policy_for_this_machine() {
  static const WebKitHardwareAccelerationPolicy policy = decide_acceleration_policy();
  return policy;
}

void skip_gl_setup_without_gpu() {
  if (acceleration_policy_for_this_machine() != WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER) return;
  // GTK's own switch: no GL for this program's windows.
  g_setenv("GDK_GL", "disable", FALSE);
  // The engine's switch for its GPU-buffer renderer, which plain software
  // painting never uses.
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  keep_gl_driver_out_of_window_process();
}

}  // namespace tavix::shell
