/* Several monitors on one virtual X server, as a desk with more than one display has them.
 *
 *   monitors WxH+X+Y[*] ...   makes these the server's monitors ('*' marks the primary one),
 *                             prints "monitors ready" and stays connected until it is ended:
 *                             the server forgets the monitors a client defined when it leaves.
 *   monitors --list           prints the active monitors as the server reports them, one
 *                             "WxH+X+Y" a line, '*' after the primary one, in the server's order.
 *
 * The server derives a monitor of its own from each output that shows a picture; claiming the
 * virtual server's output for the first monitor defined here replaces that one, so only the
 * monitors asked for remain. */
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Rect {
    int width = 0, height = 0, x = 0, y = 0;
    bool primary = false;
};

bool parse(const char* text, Rect* rect) {
    int used = 0;
    if (std::sscanf(text, "%dx%d+%d+%d%n", &rect->width, &rect->height, &rect->x, &rect->y,
                    &used) != 4)
        return false;
    if (text[used] == '*') {
        rect->primary = true;
        used++;
    }
    return text[used] == '\0' && rect->width > 0 && rect->height > 0 && rect->x >= 0 &&
           rect->y >= 0;
}

int list(Display* display, Window root) {
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
    if (!monitors)
        return 1;
    for (int i = 0; i < count; i++)
        std::printf("%dx%d+%d+%d%s\n", monitors[i].width, monitors[i].height, monitors[i].x,
                    monitors[i].y, monitors[i].primary ? "*" : "");
    XRRFreeMonitors(monitors);
    return 0;
}

// The outputs that show a picture now: the server makes a monitor of each of them unless a
// client's monitor claims it.
int active_outputs(Display* display, Window root, RROutput* outputs, int room) {
    int count = 0;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources)
        return 0;
    for (int i = 0; i < resources->noutput && count < room; i++) {
        XRROutputInfo* info = XRRGetOutputInfo(display, resources, resources->outputs[i]);
        if (info && info->crtc)
            outputs[count++] = resources->outputs[i];
        if (info)
            XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(resources);
    return count;
}

volatile sig_atomic_t ended = 0;
void end(int) {
    ended = 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s WxH+X+Y[*] ... | --list\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    int event_base, error_base, major = 0, minor = 0;
    if (!XRRQueryExtension(display, &event_base, &error_base) ||
        !XRRQueryVersion(display, &major, &minor) || major * 100 + minor < 105) {
        std::fprintf(stderr, "%s: the server has no RandR 1.5 monitors\n", argv[0]);
        return 1;
    }
    Window root = DefaultRootWindow(display);
    if (std::strcmp(argv[1], "--list") == 0)
        return list(display, root);

    int wanted = argc - 1, primaries = 0;
    std::vector<Rect> rects(static_cast<size_t>(wanted));
    for (int i = 0; i < wanted; i++) {
        if (!parse(argv[i + 1], &rects[i])) {
            std::fprintf(stderr, "%s: not a monitor WxH+X+Y[*]: %s\n", argv[0], argv[i + 1]);
            return 2;
        }
        primaries += rects[i].primary;
    }
    if (primaries > 1) {
        std::fprintf(stderr, "%s: more than one primary monitor\n", argv[0]);
        return 2;
    }

    // Monitors another client defined would stand beside these.
    int existing = 0;
    XRRMonitorInfo* old = XRRGetMonitors(display, root, False, &existing);
    for (int i = 0; old && i < existing; i++)
        if (!old[i].automatic)
            XRRDeleteMonitor(display, root, old[i].name);
    if (old)
        XRRFreeMonitors(old);
    RROutput outputs[16];
    int output_count = active_outputs(display, root, outputs, 16);

    for (int i = 0; i < wanted; i++) {
        // The first monitor claims every output that shows a picture; the rest have none.
        const int claimed = i == 0 ? output_count : 0;
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display, claimed);
        char name[32];
        std::snprintf(name, sizeof name, "E2E-%d", i + 1);
        monitor->name = XInternAtom(display, name, False);
        monitor->primary = rects[i].primary;
        monitor->automatic = False;
        monitor->x = rects[i].x;
        monitor->y = rects[i].y;
        monitor->width = rects[i].width;
        monitor->height = rects[i].height;
        // A physical size in proportion to the pixels, at 96 dots an inch.
        monitor->mwidth = rects[i].width * 254 / 960;
        monitor->mheight = rects[i].height * 254 / 960;
        for (int j = 0; j < claimed; j++)
            monitor->outputs[j] = outputs[j];
        XRRSetMonitor(display, root, monitor);
        XRRFreeMonitors(monitor);
    }
    XSync(display, False);

    // The server now reports exactly these, or something refused them.
    int count = 0;
    XRRMonitorInfo* now = XRRGetMonitors(display, root, True, &count);
    if (now)
        XRRFreeMonitors(now);
    if (count != wanted) {
        std::fprintf(stderr, "%s: the server reports %d monitor(s), not %d\n", argv[0], count,
                     wanted);
        return 1;
    }
    std::printf("monitors ready\n");
    std::fflush(stdout);

    // The signals are let in only while waiting, so that one arriving just before the wait
    // still ends it.
    sigset_t blocked, waiting;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGINT);
    sigaddset(&blocked, SIGHUP);
    sigprocmask(SIG_BLOCK, &blocked, &waiting);
    struct sigaction action {};
    action.sa_handler = end;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    while (!ended)
        sigsuspend(&waiting);
    XCloseDisplay(display);
    return 0;
}
