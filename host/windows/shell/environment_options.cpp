/*
 * Supplies the settings WebView2 reads when its environment is created: browser arguments, target
 * version, sign-on and the booth's own address scheme. The engine pulls them through getters that
 * return fixed values, and the setters answer E_NOTIMPL, so nothing can change them afterwards.
 * EnvironmentOptions owns one SchemeRegistration and lends it out with an added reference. Texts
 * and arrays go out in CoTaskMemAlloc memory, which the engine frees.
 */
#include "environment_options.h"

#include <atomic>
#include <string>

#include "app/local_origin.h"
#include "com_object.h"
#include "page_handlers.h"
#include "windows_text.h"

namespace tavix::windows {
namespace {

// The runtime version the SDK we build with was made for (its own options
// class reports the same).
constexpr wchar_t kTargetBrowserVersion[] = L"131.0.2903.40";

class SchemeRegistration final
    : public ComObject<ICoreWebView2CustomSchemeRegistration, IID_ICoreWebView2CustomSchemeRegistration> {
 public:
  HRESULT STDMETHODCALLTYPE get_SchemeName(LPWSTR* name) override {
    *name = co_text_copy(store::wide_from_utf8(app::kLocalScheme).c_str());
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  // Pages of the scheme count as a secure context, as https pages do, which some web features
  // require.
  HRESULT STDMETHODCALLTYPE get_TreatAsSecure(BOOL* value) override {
    *value = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_TreatAsSecure(BOOL) override { return E_NOTIMPL; }
  // No other origin may ask for the booth's addresses.
  HRESULT STDMETHODCALLTYPE GetAllowedOrigins(UINT32* count, LPWSTR** origins) override {
    *count = 0;
    *origins = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetAllowedOrigins(UINT32, LPCWSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_HasAuthorityComponent(BOOL* value) override {
    *value = TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_HasAuthorityComponent(BOOL) override { return E_NOTIMPL; }
};

// Counts its own references instead of deriving from ComObject, which answers for a single
// interface. Both bases bring their own IUnknown, and the one set of overrides below serves them
// both.
class EnvironmentOptions final : public ICoreWebView2EnvironmentOptions, public ICoreWebView2EnvironmentOptions4 {
 public:
  EnvironmentOptions() : scheme_(make_com<SchemeRegistration>()) {}
  virtual ~EnvironmentOptions() = default;

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    *out = nullptr;
    // IUnknown is answered through the same base every time: COM compares those pointers to tell
    // whether two interfaces belong to one object. The casts matter, as the two bases lie at
    // different addresses.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_ICoreWebView2EnvironmentOptions))
      *out = static_cast<ICoreWebView2EnvironmentOptions*>(this);
    else if (IsEqualIID(iid, IID_ICoreWebView2EnvironmentOptions4))
      *out = static_cast<ICoreWebView2EnvironmentOptions4*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_AdditionalBrowserArguments(LPWSTR* value) override {
    return copy(kBrowserArguments, value);
  }
  HRESULT STDMETHODCALLTYPE put_AdditionalBrowserArguments(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Language(LPWSTR* value) override { return copy(L"", value); }
  HRESULT STDMETHODCALLTYPE put_Language(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TargetCompatibleBrowserVersion(LPWSTR* value) override {
    return copy(kTargetBrowserVersion, value);
  }
  HRESULT STDMETHODCALLTYPE put_TargetCompatibleBrowserVersion(LPCWSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AllowSingleSignOnUsingOSPrimaryAccount(BOOL* value) override {
    *value = FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_AllowSingleSignOnUsingOSPrimaryAccount(BOOL) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE
  GetCustomSchemeRegistrations(UINT32* count, ICoreWebView2CustomSchemeRegistration*** registrations) override {
    // Room for one pointer, since there is one scheme. The array itself passes to the caller, so
    // it cannot be a member or a local.
    auto* list = static_cast<ICoreWebView2CustomSchemeRegistration**>(
        CoTaskMemAlloc(sizeof(ICoreWebView2CustomSchemeRegistration*)));
    if (!list) return E_OUTOFMEMORY;
    list[0] = scheme_.Get();
    // The caller releases each entry it receives; without this reference that release would take
    // away the one scheme_ holds.
    list[0]->AddRef();
    *count = 1;
    *registrations = list;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetCustomSchemeRegistrations(UINT32, ICoreWebView2CustomSchemeRegistration**) override {
    return E_NOTIMPL;
  }

 private:
  // A failed allocation leaves null in the caller's pointer and is reported as out of memory.
  static HRESULT copy(const wchar_t* text, LPWSTR* value) {
    *value = co_text_copy(text);
    return *value ? S_OK : E_OUTOFMEMORY;
  }

  // Starts at one for the reference that make_com attaches without adding another.
  std::atomic<ULONG> references_{1};
  ComPtr<SchemeRegistration> scheme_;
};

}  // namespace

ComPtr<ICoreWebView2EnvironmentOptions> make_environment_options() {
  ComPtr<EnvironmentOptions> options = make_com<EnvironmentOptions>();
  // The new pointer adds its own reference before the local one drops its, so the object leaves
  // with exactly one.
  return ComPtr<ICoreWebView2EnvironmentOptions>(static_cast<ICoreWebView2EnvironmentOptions*>(options.Get()));
}

}  // namespace tavix::windows
