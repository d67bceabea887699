/*
 * Reaches past the window kit to GTK, either to realize a top-level window's native widget before
 * it is shown, or to move a window into a GTK window group of its own.
 */
#include "app/ui/NativeWindows.h"

#include <gtk/gtk.h>

void RealizeBeforeShow(wxTopLevelWindow* window) {
    if (GtkWidget* widget = window ? window->GetHandle() : nullptr) gtk_widget_realize(widget);
}

void SeparateFromModalDialogs(wxTopLevelWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    // Null windows and handles that are not GTK windows are left alone.
    if (!widget || !GTK_IS_WINDOW(widget)) return;
    GtkWindowGroup* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GTK_WINDOW(widget));
    g_object_unref(group);  // the window holds the group from now on
}
