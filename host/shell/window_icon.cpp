/*
 * Decodes each embedded image into a pixbuf and gives the window the collected list; an image that
 * does not decode is skipped.
 */
#include "window_icon.h"

#include "gobject_ptr.h"
#include "icons/product_icons.h"

namespace tavix::shell {

void set_window_icon(GtkWindow* window) {
  GList* icons = nullptr;
  for (const auto& icon : icons::product_icons()) {
    auto bytes = GBytesPtr(g_bytes_new_static(icon.png.data(), icon.png.size()));
    auto stream = adopt(g_memory_input_stream_new_from_bytes(bytes.get()));
    if (GdkPixbuf* pixbuf = gdk_pixbuf_new_from_stream(stream.get(), nullptr, nullptr))
      icons = g_list_append(icons, pixbuf);
  }
  if (icons) gtk_window_set_icon_list(window, icons);
  // The list owns one reference to each pixbuf; a null list is accepted.
  g_list_free_full(icons, g_object_unref);
}

}  // namespace tavix::shell
