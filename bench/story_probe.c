/* Watches one pixel of the player's window for story_bench.sh.
 * Usage: story_probe X Y RRGGBB TIMEOUT_MS [PID]
 * Finds the top-level window named "Sorivane", then reads the screen pixel
 * at window pixel (X, Y) about every millisecond until it has the colour.
 * Prints the wall-clock time (CLOCK_REALTIME, ns) of the first read that
 * saw it; exit status 1 on timeout. One read costs a round trip to the X
 * server (a few tenths of a millisecond under Xvfb), so the time printed is
 * at most about 1.5 ms after the frame was shown. With PID, gives up (exit
 * status 3) as soon as that process has ended. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long long now_ns(clockid_t clock) {
    struct timespec t;
    clock_gettime(clock, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static int ignore_errors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

static Window find_named(Display* d, Window parent, const char* name) {
    Window root_return, parent_return, *children = NULL, found = 0;
    unsigned int count = 0;
    if (!XQueryTree(d, parent, &root_return, &parent_return, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        char* title = NULL;
        if (XFetchName(d, children[i], &title) && title) {
            if (strcmp(title, name) == 0) found = children[i];
            XFree(title);
        }
        if (!found) found = find_named(d, children[i], name);
    }
    if (children) XFree(children);
    return found;
}

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        fprintf(stderr, "usage: %s X Y RRGGBB TIMEOUT_MS [PID]\n", argv[0]);
        return 2;
    }
    const int x = atoi(argv[1]);
    const int y = atoi(argv[2]);
    const unsigned long want = strtoul(argv[3], NULL, 16);
    const long long limit = now_ns(CLOCK_MONOTONIC) + atoll(argv[4]) * 1000000LL;
    Display* d = XOpenDisplay(NULL);
    if (!d) {
        fprintf(stderr, "story_probe: no X display\n");
        return 2;
    }
    XSetErrorHandler(ignore_errors);
    Window root = DefaultRootWindow(d);
    Window window = 0;
    const int pid = argc == 6 ? atoi(argv[5]) : 0;
    while (now_ns(CLOCK_MONOTONIC) < limit) {
        if (pid > 0 && kill(pid, 0) != 0) {
            XCloseDisplay(d);
            return 3;
        }
        if (!window) window = find_named(d, root, "Sorivane");
        if (window) {
            int rx = 0, ry = 0;
            Window child;
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(d, window, &attributes)) {
                /* SDL may make the window again for its renderer: find the new one. */
                window = 0;
            } else if (attributes.map_state == IsViewable &&
                       XTranslateCoordinates(d, window, root, x, y, &rx, &ry, &child)) {
                XImage* image = XGetImage(d, root, rx, ry, 1, 1, AllPlanes, ZPixmap);
                if (image) {
                    const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
                    XDestroyImage(image);
                    if (pixel == want) {
                        printf("%lld\n", now_ns(CLOCK_REALTIME));
                        XCloseDisplay(d);
                        return 0;
                    }
                }
            }
        }
        nanosleep(&(struct timespec){0, 1000000}, NULL);
    }
    XCloseDisplay(d);
    return 1;
}
