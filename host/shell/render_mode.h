#pragma once
// How the web view renders. With a GPU (a DRM render node with a GL driver of
// its own, gpu_gl_driver.h) the engine composites on the GPU. Without one it
// would emulate GL in software, which costs far more memory and start-up time
// than plain software painting and, on virtual X servers, leaves the window's
// pixels blank to the X server; behind a virtual GPU without 3D support its GPU
// painting draws no text at all. So the booth asks for plain software painting
// there. It is also far cheaper at rest: with llvmpipe compositing, a page with
// nothing moving kept about 30 % of a core busy, against under 1 % with
// software painting (bench/idle/README.md).

#include <webkit2/webkit2.h>

namespace tavix::shell {

WebKitHardwareAccelerationPolicy acceleration_policy_for_this_machine();

// Without a GPU nothing in the booth draws with GL, yet GTK (choosing its X
// visuals) and the engine (choosing how the page process hands over GPU
// buffers) would each load and start Mesa's software GL at start-up, in the
// window process and ahead of the page process. This tells both to skip that
// on such machines. Call before GTK is initialised and before any thread is
// started; settings already made in the environment are left as they are.
void skip_gl_setup_without_gpu();

}  // namespace tavix::shell
