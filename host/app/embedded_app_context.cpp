// The application context over the asset set compiled into this program.
#include "app/app_context.h"
#include "app/app_identity.h"

namespace tavix::app {

std::expected<AppContext, std::string> build_app_context() {
  return build_app_context(assets::embedded_asset_set(), kCloudOrigin);
}

}  // namespace tavix::app
