#pragma once
// The page side of the bridge: the user script the host injects into the top
// frame of local pages, filled in with this run's secret and the application's
// identity.

#include <string>
#include <string_view>

namespace tavix::bridge {

// Name under which the page posts to the host
// (window.webkit.messageHandlers.tavixHost).
inline constexpr std::string_view kMessageChannel = "tavixHost";

std::string page_bridge_script(std::string_view secret, std::string_view product_name, std::string_view version,
                               std::string_view identifier);

}  // namespace tavix::bridge
