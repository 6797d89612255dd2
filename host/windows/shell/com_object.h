#pragma once
// Small COM objects of our own: mingw-w64 has no WRL to make them. An object
// counts its references and deletes itself with the last Release; it answers
// QueryInterface for IUnknown and the interfaces it is made with.

#include <objbase.h>
#include <wrl/client.h>

#include <atomic>
#include <functional>
#include <utility>

namespace tavix::windows {

using Microsoft::WRL::ComPtr;

// `Interface` is the one COM interface the object implements, `Iid` its id.
template <typename Interface, const IID& Iid>
class ComObject : public Interface {
 public:
  ComObject() = default;
  virtual ~ComObject() = default;
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, Iid)) {
      *out = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }

 private:
  std::atomic<ULONG> references_{1};
};

// Makes a COM object; the caller's ComPtr holds the first reference.
template <typename Object, typename... Args>
ComPtr<Object> make_com(Args&&... args) {
  ComPtr<Object> object;
  // The object owns itself from here on: its last Release deletes it.
  object.Attach(new Object(std::forward<Args>(args)...));  // NOLINT(cppcoreguidelines-owning-memory)
  return object;
}

// An event or completion handler that calls a function: Handler is one of
// WebView2's handler interfaces (one Invoke method), Iid its id.
template <typename Handler, const IID& Iid, typename Method = decltype(&Handler::Invoke)>
class Callback;

template <typename Handler, const IID& Iid, typename... Args>
class Callback<Handler, Iid, HRESULT (Handler::*)(Args...)> final : public ComObject<Handler, Iid> {
 public:
  explicit Callback(std::function<HRESULT(Args...)> call) : call_(std::move(call)) {}
  HRESULT STDMETHODCALLTYPE Invoke(Args... args) override { return call_(args...); }

 private:
  std::function<HRESULT(Args...)> call_;
};

template <typename Handler, const IID& Iid, typename Function>
ComPtr<Handler> callback(Function function) {
  using Object = Callback<Handler, Iid>;
  ComPtr<Object> object = make_com<Object>(std::move(function));
  return ComPtr<Handler>(object.Get());
}

// Frees a text the engine hands over (CoTaskMemAlloc'd) when it goes out of scope.
class CoText {
 public:
  CoText() = default;
  ~CoText() { CoTaskMemFree(text_); }
  CoText(const CoText&) = delete;
  CoText& operator=(const CoText&) = delete;
  LPWSTR* put() {
    CoTaskMemFree(text_);
    text_ = nullptr;
    return &text_;
  }
  const wchar_t* get() const { return text_ ? text_ : L""; }
  bool empty() const { return !text_ || !*text_; }

 private:
  LPWSTR text_ = nullptr;
};

// A copy of `text` the engine may free (CoTaskMemAlloc'd), or null.
LPWSTR co_text_copy(const wchar_t* text);

}  // namespace tavix::windows
