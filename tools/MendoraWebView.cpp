// MendoraWebView: the process behind MendoraEQ's web view (the user manual). The application or
// plug-in starts it with one end of a socket pair and embeds the window it announces; it is not
// meant to be started by hand.
//
// Protocol, one line per message:
//   to the viewer:   "plug <X11 window id>"  once the web view's window exists
//   from the viewer: "load <address>"        shows the address
//                    "script <JavaScript>"   runs the script in the shown page, no answer
// The program ends when the socket closes (the viewer went) or its window is destroyed. It never
// waits for the viewer to answer anything, so the viewer can stop it at any moment.
#include <gtk/gtk.h>
#include <glib-unix.h>
#include <gtk/gtkx.h>
#include <webkit2/webkit2.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
struct Viewer
{
    int socket = -1;
    WebKitWebView* webView = nullptr;
    std::string pendingInput;
};

void handleLine (Viewer& viewer, const std::string& line)
{
    static const std::string load = "load ", script = "script ";
    if (line.compare (0, load.size(), load) == 0)
        webkit_web_view_load_uri (viewer.webView, line.substr (load.size()).c_str());
    else if (line.compare (0, script.size(), script) == 0)
        webkit_web_view_evaluate_javascript (viewer.webView, line.c_str() + script.size(), (gssize) (line.size() - script.size()),
                                             nullptr, nullptr, nullptr, nullptr, nullptr);
}

gboolean socketReady (gint fd, GIOCondition condition, gpointer userData)
{
    auto& viewer = *static_cast<Viewer*> (userData);
    char buffer[4096];
    const auto got = (condition & G_IO_IN) != 0 ? ::recv (fd, buffer, sizeof (buffer), MSG_DONTWAIT) : 0;

    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return G_SOURCE_CONTINUE;

    if (got <= 0)
    {
        gtk_main_quit();
        return G_SOURCE_REMOVE;
    }

    viewer.pendingInput.append (buffer, (size_t) got);
    for (auto end = viewer.pendingInput.find ('\n'); end != std::string::npos; end = viewer.pendingInput.find ('\n'))
    {
        handleLine (viewer, viewer.pendingInput.substr (0, end));
        viewer.pendingInput.erase (0, end + 1);
    }
    return G_SOURCE_CONTINUE;
}

bool sendAll (int fd, const std::string& text)
{
    for (size_t sent = 0; sent < text.size();)
    {
        const auto n = ::send (fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        sent += (size_t) n;
    }
    return true;
}

int parseSocket (const char* text)
{
    char* end = nullptr;
    const auto value = std::strtol (text, &end, 10);
    return (end != text && *end == 0 && value > 2 && value < 65536) ? (int) value : -1;
}
} // namespace

int main (int argc, char** argv)
{
    Viewer viewer;
    if (argc == 3 && std::strcmp (argv[1], "--embed") == 0)
        viewer.socket = parseSocket (argv[2]);

    if (viewer.socket < 0)
    {
        std::fputs ("MendoraWebView shows MendoraEQ's user manual inside MendoraEQ and is started by it, not by hand.\n", stderr);
        return 2;
    }

    std::signal (SIGPIPE, SIG_IGN);

    // The window is embedded into an X11 window, which WebKit does not support from Wayland.
    gdk_set_allowed_backends ("x11");
    if (! gtk_init_check (&argc, &argv))
    {
        std::fputs ("MendoraWebView: no X11 display to show the web view on.\n", stderr);
        return 1;
    }

    auto* settings = webkit_settings_new();
    // Software drawing: an embedded GL surface fails on many X servers (and on virtual ones).
    webkit_settings_set_hardware_acceleration_policy (settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

    auto* plug = gtk_plug_new (0);
    auto* scroller = gtk_scrolled_window_new (nullptr, nullptr);
    viewer.webView = WEBKIT_WEB_VIEW (webkit_web_view_new_with_settings (settings));
    gtk_container_add (GTK_CONTAINER (scroller), GTK_WIDGET (viewer.webView));
    gtk_container_add (GTK_CONTAINER (plug), scroller);
    g_signal_connect (plug, "destroy", G_CALLBACK (gtk_main_quit), nullptr);
    gtk_widget_show_all (plug);

    const auto announcement = "plug " + std::to_string ((unsigned long) gtk_plug_get_id (GTK_PLUG (plug))) + "\n";
    if (! sendAll (viewer.socket, announcement))
        return 0; // the viewer has gone already

    g_unix_fd_add (viewer.socket, (GIOCondition) (G_IO_IN | G_IO_HUP | G_IO_ERR), socketReady, &viewer);
    gtk_main();
    return 0;
}
