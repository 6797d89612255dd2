#pragma once
// The web view's profile: a persistent website data store (page storage,
// cookies, caches) under the user's data and cache folders, so page storage
// survives restarts. Never ephemeral.

#include <webkit2/webkit2.h>

#include <string_view>

#include "gobject_ptr.h"

namespace tavix::shell {

GObjectPtr<WebKitWebContext> make_web_context(std::string_view identifier);

}  // namespace tavix::shell
