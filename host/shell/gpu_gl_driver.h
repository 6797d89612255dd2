#pragma once
// Whether a GL driver of the GPU's own draws on this machine's render nodes.
//
// A DRM render node alone does not say so: a virtual GPU without 3D support
// (virtio-gpu without virgl, a plain display adapter) has one, and Mesa then
// runs its software rasteriser behind it (kms_swrast, llvmpipe), which is
// slower than the engine's plain software painting and, in the engine's GPU
// painting, draws the shapes of a page but none of its text. The answer comes
// from the same place the engine and the kiosk compositor get theirs: a GBM
// device on each render node, opened with EGL, and the name of the driver
// Mesa picks for it.

#include <string>

namespace tavix::shell {

struct GpuGlDriver {
  enum class Kind {
    // A driver of the GPU's own on at least one render node.
    hardware,
    // Every render node got a software rasteriser or no GL driver at all.
    software_only,
    // The machine's EGL or GBM cannot say (no such library or extension): the
    // render node is taken at its word, as the engine does.
    unknown,
  };
  Kind kind = Kind::unknown;
  // What was found, for the log: "/dev/dri/renderD128: kms_swrast".
  std::string found;
};

// Looks at every /dev/dri/renderD* node. Loads EGL and GBM into this process;
// only worth asking where a render node exists.
GpuGlDriver probe_gpu_gl_driver();

}  // namespace tavix::shell
