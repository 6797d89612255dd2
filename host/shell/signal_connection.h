#pragma once
// One signal handler connection, disconnected when this goes out of scope
// (unless the object has already dropped its handlers while being destroyed).
// Holds a reference so the object outlives the connection.

#include <glib-object.h>

#include <utility>

namespace tavix::shell {

class SignalConnection {
 public:
  SignalConnection() = default;
  SignalConnection(gpointer object, const char* signal, GCallback handler, gpointer data,
                   GConnectFlags flags = static_cast<GConnectFlags>(0))
      : object_(G_OBJECT(g_object_ref(object))),
        id_(g_signal_connect_data(object, signal, handler, data, nullptr, flags)) {}
  ~SignalConnection() { reset(); }
  SignalConnection(SignalConnection&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)), id_(std::exchange(other.id_, 0)) {}
  SignalConnection& operator=(SignalConnection&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;

  void reset() {
    if (object_) {
      if (id_ && g_signal_handler_is_connected(object_, id_)) g_signal_handler_disconnect(object_, id_);
      g_object_unref(object_);
    }
    object_ = nullptr;
    id_ = 0;
  }

 private:
  GObject* object_ = nullptr;
  gulong id_ = 0;
};

}  // namespace tavix::shell
