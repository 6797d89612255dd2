/*
 * Loads EGL and GBM at run time, then tries the render nodes in name order: open the node, make a
 * GBM device on it, start EGL there and ask for the driver's name. The answer starts as unknown;
 * the first driver that is not a software rasteriser turns it into hardware and ends the search. A
 * note on each node tried is gathered for the log along the way.
 */
#include "gpu_gl_driver.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <dlfcn.h>
#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "store/unique_fd.h"

namespace tavix::shell {
namespace {

// GBM's entry points, looked up at run time: the engine itself brings the
// library, and the booth needs only these two.
struct gbm_device;
using GbmCreateDevice = gbm_device* (*)(int fd);
using GbmDeviceDestroy = void (*)(gbm_device* device);
// From EGL_MESA_query_driver.
using EglGetDisplayDriverName = const char* (*)(EGLDisplay display);

// The libraries are opened with RTLD_NODELETE, so this only gives back the handle and the code
// stays mapped.
struct LibraryClose {
  void operator()(void* library) const noexcept { dlclose(library); }
};
using Library = std::unique_ptr<void, LibraryClose>;

// Mesa's software rasterisers, as its EGL names them.
bool is_software_driver(std::string_view name) { return name == "swrast" || name == "kms_swrast"; }

// Sorted as text because directory order is not defined. A missing /dev/dri ends the loop through
// the error code, without an exception, and gives an empty list.
std::vector<std::string> render_nodes() {
  std::vector<std::string> nodes;
  std::error_code error;
  for (std::filesystem::directory_iterator it("/dev/dri", error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with("renderD")) nodes.push_back(it->path().string());
  std::sort(nodes.begin(), nodes.end());
  return nodes;
}

struct Egl {
  PFNEGLGETPLATFORMDISPLAYEXTPROC get_platform_display = nullptr;
  decltype(&eglInitialize) initialize = nullptr;
  decltype(&eglTerminate) terminate = nullptr;
  EglGetDisplayDriverName driver_name = nullptr;
};

}  // namespace

GpuGlDriver probe_gpu_gl_driver() {
  GpuGlDriver result;
  // Both libraries stay loaded: the engine loads them again anyway, and
  // unloading a GL driver is not something its vendors support.
  Library egl_library(dlopen("libEGL.so.1", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE));
  Library gbm_library(dlopen("libgbm.so.1", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE));
  if (!egl_library || !gbm_library) return result;
  auto* get_proc = reinterpret_cast<decltype(&eglGetProcAddress)>(dlsym(egl_library.get(), "eglGetProcAddress"));
  auto* create_device = reinterpret_cast<GbmCreateDevice>(dlsym(gbm_library.get(), "gbm_create_device"));
  auto* destroy_device = reinterpret_cast<GbmDeviceDestroy>(dlsym(gbm_library.get(), "gbm_device_destroy"));
  if (!get_proc || !create_device || !destroy_device) return result;
  Egl egl;
  // Extension functions have to be asked for through eglGetProcAddress, while the core ones are
  // taken from the library itself, as EGL before 1.5 need not hand those out this way. The driver
  // name function may be null and is therefore left out of the check below.
  egl.get_platform_display = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(get_proc("eglGetPlatformDisplayEXT"));
  egl.initialize = reinterpret_cast<decltype(&eglInitialize)>(dlsym(egl_library.get(), "eglInitialize"));
  egl.terminate = reinterpret_cast<decltype(&eglTerminate)>(dlsym(egl_library.get(), "eglTerminate"));
  egl.driver_name = reinterpret_cast<EglGetDisplayDriverName>(get_proc("eglGetDisplayDriverName"));
  if (!egl.get_platform_display || !egl.initialize || !egl.terminate) return result;

  // Set once a node could be opened and its driver looked for. With renderD128 not openable and
  // renderD129 on kms_swrast the result is software_only; when no node opens at all, it stays
  // unknown.
  bool judged = false;
  for (const auto& node : render_nodes()) {
    if (!result.found.empty()) result.found += ", ";
    result.found += node + ": ";
    store::UniqueFd fd(open(node.c_str(), O_RDWR | O_CLOEXEC));
    if (!fd) {
      result.found += "cannot open";
      continue;
    }
    // Declared after fd so that it is destroyed first: the device uses the descriptor but does not
    // own it.
    std::unique_ptr<gbm_device, GbmDeviceDestroy> device(create_device(fd.get()), destroy_device);
    if (!device) {
      result.found += "no GBM device";
      judged = true;
      continue;
    }
    EGLDisplay display = egl.get_platform_display(EGL_PLATFORM_GBM_KHR, device.get(), nullptr);
    if (display == EGL_NO_DISPLAY || !egl.initialize(display, nullptr, nullptr)) {
      result.found += "no GL driver";
      judged = true;
      continue;
    }
    // Without EGL_MESA_query_driver it is not Mesa, whose fallback this is about.
    const char* name = egl.driver_name ? egl.driver_name(display) : nullptr;
    // Copied before eglTerminate, which may release the text behind the pointer. The fallback text
    // matches neither software name, so a driver without a name counts as hardware.
    const std::string driver = name ? name : "a driver of its own";
    egl.terminate(display);
    result.found += driver;
    judged = true;
    if (!is_software_driver(driver)) {
      result.kind = GpuGlDriver::Kind::hardware;
      return result;
    }
  }
  if (judged) result.kind = GpuGlDriver::Kind::software_only;
  return result;
}

}  // namespace tavix::shell
