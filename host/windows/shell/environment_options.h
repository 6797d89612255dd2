#pragma once
// The options the booth's web view environment is made with: the autoplay
// argument, the SDK's runtime floor, and the local origin's scheme "tavix"
// registered with an authority ("tavix://localhost", the same origin and so
// the same page storage as on Linux) and treated as secure, as WebKitGTK
// treats it there. Hand-written: the SDK's own options class needs WRL.

#include <WebView2.h>
#include <wrl/client.h>

namespace tavix::windows {

Microsoft::WRL::ComPtr<ICoreWebView2EnvironmentOptions> make_environment_options();

}  // namespace tavix::windows
