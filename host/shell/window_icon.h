#pragma once
// The product icon, in every size the program carries, as the window's icon.

#include <gtk/gtk.h>

namespace tavix::shell {

void set_window_icon(GtkWindow* window);

}  // namespace tavix::shell
