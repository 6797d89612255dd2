// What the booth's web view environment is made with: the local scheme
// registered as on Linux's origin ("tavix://localhost", secure, no other
// origin allowed to ask for it) and the autoplay argument.

#include <gtest/gtest.h>

#include <string>

#include "com_object.h"
#include "environment_options.h"

using namespace tavix::windows;

TEST(EnvironmentOptions, RegisterTheLocalSchemeAndAllowAutoplay) {
  auto options = make_environment_options();
  CoText arguments;
  ASSERT_EQ(options->get_AdditionalBrowserArguments(arguments.put()), S_OK);
  EXPECT_STREQ(arguments.get(), L"--autoplay-policy=no-user-gesture-required");
  CoText floor;
  ASSERT_EQ(options->get_TargetCompatibleBrowserVersion(floor.put()), S_OK);
  EXPECT_FALSE(floor.empty());

  ComPtr<ICoreWebView2EnvironmentOptions4> schemes;
  ASSERT_EQ(options->QueryInterface(IID_ICoreWebView2EnvironmentOptions4, &schemes), S_OK);
  UINT32 count = 0;
  ICoreWebView2CustomSchemeRegistration** list = nullptr;
  ASSERT_EQ(schemes->GetCustomSchemeRegistrations(&count, &list), S_OK);
  ASSERT_EQ(count, 1u);
  ComPtr<ICoreWebView2CustomSchemeRegistration> scheme;
  scheme.Attach(list[0]);
  CoTaskMemFree(list);

  CoText name;
  ASSERT_EQ(scheme->get_SchemeName(name.put()), S_OK);
  EXPECT_STREQ(name.get(), L"tavix");
  BOOL secure = FALSE;
  BOOL authority = FALSE;
  scheme->get_TreatAsSecure(&secure);
  scheme->get_HasAuthorityComponent(&authority);
  EXPECT_TRUE(secure);
  EXPECT_TRUE(authority);
  UINT32 origins = 1;
  LPWSTR* allowed = nullptr;
  ASSERT_EQ(scheme->GetAllowedOrigins(&origins, &allowed), S_OK);
  EXPECT_EQ(origins, 0u);

  // Interfaces it does not implement are refused, as COM wants.
  ComPtr<ICoreWebView2EnvironmentOptions2> other;
  EXPECT_EQ(options->QueryInterface(IID_ICoreWebView2EnvironmentOptions2, &other), E_NOINTERFACE);
}
