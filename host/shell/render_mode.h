#pragma once
// How the web view renders. With a GPU (a DRM render node) the engine composites
// on the GPU. Without one it would emulate GL in software, which costs far more
// memory and start-up time than plain software painting and, on virtual X
// servers, leaves the window's pixels blank to the X server; so the booth asks
// for plain software painting there.

#include <webkit2/webkit2.h>

namespace tavix::shell {

WebKitHardwareAccelerationPolicy acceleration_policy_for_this_machine();

}  // namespace tavix::shell
