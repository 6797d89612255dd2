#pragma once
// Serves the embedded asset set to the web view under the local origin
// (tavix://localhost/...), each page with its content security policy header.

#include <webkit2/webkit2.h>

#include "app/app_context.h"

namespace tavix::shell {

// `context` must outlive the web context.
void serve_asset_set(WebKitWebContext* web_context, const app::AppContext& context);

}  // namespace tavix::shell
