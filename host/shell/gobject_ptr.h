/*
 * Gives GLib reference counts, allocated memory, errors and main-loop source ids move-only owners
 * that hand them back at the end of a scope. For objects the caller picks between taking over a
 * reference it already owns and adding a new one.
 */
#pragma once
// Owning pointers for GLib/GObject handles.

#include <glib-object.h>

#include <memory>

namespace tavix::shell {

struct GObjectUnref {
  void operator()(gpointer object) const noexcept {
    if (object) g_object_unref(object);
  }
};
template <class T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

// Adds no reference, so it is for a pointer whose reference the caller owns; on a borrowed one,
// the destructor would drop somebody else's.
template <class T>
GObjectPtr<T> adopt(T* object) {
  return GObjectPtr<T>(object);
}

template <class T>
GObjectPtr<T> retain(T* object) {
  if (object) g_object_ref(object);
  return GObjectPtr<T>(object);
}

struct GFree {
  void operator()(gpointer memory) const noexcept { g_free(memory); }
};
using GCharPtr = std::unique_ptr<char, GFree>;

struct GErrorFree {
  void operator()(GError* error) const noexcept {
    if (error) g_error_free(error);
  }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GBytesUnref {
  void operator()(GBytes* bytes) const noexcept {
    if (bytes) g_bytes_unref(bytes);
  }
};
using GBytesPtr = std::unique_ptr<GBytes, GBytesUnref>;

// Removes a GLib source when it goes out of scope (unless already fired and
// released).
class SourceGuard {
 public:
  SourceGuard() = default;
  explicit SourceGuard(guint id) : id_(id) {}
  ~SourceGuard() { reset(); }
  SourceGuard(SourceGuard&& other) noexcept : id_(other.release()) {}
  SourceGuard& operator=(SourceGuard&& other) noexcept {
    if (this != &other) {
      reset();
      id_ = other.release();
    }
    return *this;
  }
  SourceGuard(const SourceGuard&) = delete;
  SourceGuard& operator=(const SourceGuard&) = delete;

  // Forgets the id without removing the source. A callback about to return G_SOURCE_REMOVE needs
  // this, or reset() would later remove an id that GLib has already dropped.
  guint release() {
    guint id = id_;
    id_ = 0;
    return id;
  }
  void reset() {
    if (id_) g_source_remove(id_);
    id_ = 0;
  }

 private:
  guint id_ = 0;
};

}  // namespace tavix::shell
