#pragma once
// The page side of the bridge on Windows (page_script.js), filled in with this
// run's secret and the application's identity.

#include <string>
#include <string_view>

namespace tavix::windows {

std::string page_script(std::string_view secret, std::string_view product_name, std::string_view version,
                        std::string_view identifier);

}  // namespace tavix::windows
