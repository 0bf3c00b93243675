/* The end-to-end tests' eyes: one small X client instead of an ImageMagick
 * process for every screenshot and every pixel read.
 *   screen shot WINDOW|root FILE   the window (or the whole screen) as a
 *                                  binary PPM
 *   screen pixel FILE X Y          the pixel of a PPM as "r,g,b" (0-255)
 *   screen until WINDOW SECONDS FILE X Y R,G,B [X Y R,G,B]...
 *                [then FILE X Y R,G,B...]...
 *                                  reads the window over and over until
 *                                  every pixel is about its colour (12 per
 *                                  channel) and keeps that frame in FILE,
 *                                  then watches for the next state; for
 *                                  states that show only briefly, such as
 *                                  a scene that auto-skip passes. On
 *                                  time-out FILE holds the last frame.
 * PPM keeps the files readable by ImageMagick for the rarer crops and
 * comparisons, and is read back here without a library. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int x_error;
static int note_error(Display* display, XErrorEvent* event) {
    (void)display;
    x_error = event->error_code;
    return 0;
}

/* Bits of a channel as 0-255, whatever the mask's width. */
static unsigned channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    unsigned long max = mask >> shift;
    return (unsigned)(((pixel & mask) >> shift) * 255 / max);
}

static int write_ppm(XImage* image, const char* path);

static int shot(const char* which, const char* path) {
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "screen: no X display\n");
        return 1;
    }
    XSetErrorHandler(note_error);
    Window window = strcmp(which, "root") == 0 ? DefaultRootWindow(display)
                                               : (Window)strtoul(which, NULL, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || x_error) {
        fprintf(stderr, "screen: no window %s\n", which);
        XCloseDisplay(display);
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                              (unsigned)attributes.height, AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == NULL || x_error) {
        fprintf(stderr, "screen: window %s cannot be read (not shown?)\n", which);
        if (image) XDestroyImage(image);
        XCloseDisplay(display);
        return 1;
    }
    const int written = write_ppm(image, path);
    XDestroyImage(image);
    XCloseDisplay(display);
    return written;
}

static int write_ppm(XImage* image, const char* path) {
    /* Written beside the target and renamed: a reader never sees half a file. */
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.part", path);
    FILE* out = fopen(temporary, "wb");
    if (out == NULL) {
        perror(temporary);
        return 1;
    }
    fprintf(out, "P6\n%d %d\n255\n", image->width, image->height);
    unsigned char* row = malloc((size_t)image->width * 3);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            row[x * 3] = (unsigned char)channel(pixel, image->red_mask);
            row[x * 3 + 1] = (unsigned char)channel(pixel, image->green_mask);
            row[x * 3 + 2] = (unsigned char)channel(pixel, image->blue_mask);
        }
        fwrite(row, 3, (size_t)image->width, out);
    }
    free(row);
    if (fclose(out) != 0 || rename(temporary, path) != 0) {
        perror(path);
        return 1;
    }
    return 0;
}

static int near(unsigned a, unsigned b) { return (a > b ? a - b : b - a) <= 12; }

/* Where the stage beginning at argv[at] (its FILE) ends: at the next
 * "then" or at the end. */
static int stage_end(int argc, char** argv, int at) {
    int end = at + 1;
    while (end < argc && strcmp(argv[end], "then") != 0) ++end;
    return end;
}

/* Whether every point of a stage (argv[0..points*3)) is about its colour. */
static int all_near(XImage* image, char** point, int points) {
    for (int i = 0; i < points; ++i) {
        const int x = atoi(point[i * 3]), y = atoi(point[i * 3 + 1]);
        unsigned r = 0, g = 0, b = 0;
        if (sscanf(point[i * 3 + 2], "%u,%u,%u", &r, &g, &b) != 3 || x < 0 || y < 0 || x >= image->width ||
            y >= image->height) {
            return 0;
        }
        const unsigned long pixel = XGetPixel(image, x, y);
        if (!near(channel(pixel, image->red_mask), r) || !near(channel(pixel, image->green_mask), g) ||
            !near(channel(pixel, image->blue_mask), b)) {
            return 0;
        }
    }
    return 1;
}

/* The window over and over, one stage after another; each stage is FILE
 * and its points, and has SECONDS from the end of the one before. One
 * process watches the whole chain, so no state slips by between two
 * stages. 0 when every stage was seen, else the number of the first stage
 * not seen (its FILE then holds the last frame); 100 without a display. */
static int until(int argc, char** argv) {
    Window window = (Window)strtoul(argv[2], NULL, 0);
    const double seconds = atof(argv[3]);
    Display* display = XOpenDisplay(NULL);
    if (display == NULL) {
        fprintf(stderr, "screen: no X display\n");
        return 100;
    }
    XSetErrorHandler(note_error);
    const struct timespec pause = {0, 5 * 1000 * 1000};
    int at = 4, stage = 1;
    while (at < argc) {
        const char* path = argv[at];
        const int end = stage_end(argc, argv, at);
        const int points = (end - at - 1) / 3;
        char** point = argv + at + 1;
        struct timespec start, now;
        clock_gettime(CLOCK_MONOTONIC, &start);
        XImage* last = NULL;
        for (;;) {
            XWindowAttributes attributes;
            x_error = 0;
            XImage* image = NULL;
            if (XGetWindowAttributes(display, window, &attributes) && !x_error) {
                image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                                  (unsigned)attributes.height, AllPlanes, ZPixmap);
                XSync(display, False);
                if (x_error && image) {
                    XDestroyImage(image);
                    image = NULL;
                }
            }
            if (image) {
                if (last) XDestroyImage(last);
                last = image;
                if (all_near(image, point, points)) break;
            }
            clock_gettime(CLOCK_MONOTONIC, &now);
            if ((double)(now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) / 1e9 > seconds) {
                if (last) {
                    write_ppm(last, path);
                    XDestroyImage(last);
                }
                XCloseDisplay(display);
                return stage;
            }
            nanosleep(&pause, NULL);
        }
        const int written = write_ppm(last, path);
        XDestroyImage(last);
        if (written != 0) {
            XCloseDisplay(display);
            return 100;
        }
        at = end + 1; /* past "then" */
        ++stage;
    }
    XCloseDisplay(display);
    return 0;
}

/* Whether the stages of an until command are well formed: FILE and whole
 * X Y R,G,B triples, separated by "then". */
static int until_well_formed(int argc, char** argv) {
    int at = 4;
    while (at < argc) {
        const int end = stage_end(argc, argv, at);
        const int tokens = end - at - 1;
        if (tokens == 0 || tokens % 3 != 0) return 0;
        if (end == argc) return 1;
        at = end + 1; /* past "then" */
    }
    return 0;
}

/* The next number of a PPM header, past blanks and # comments. */
static int header_number(FILE* in, long* value) {
    int c = fgetc(in);
    for (;;) {
        if (c == '#') {
            while (c != '\n' && c != EOF) c = fgetc(in);
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            c = fgetc(in);
        } else {
            break;
        }
    }
    if (c < '0' || c > '9') return 0;
    *value = 0;
    while (c >= '0' && c <= '9') {
        *value = *value * 10 + (c - '0');
        c = fgetc(in);
    }
    return 1; /* the one blank after the last number is consumed here */
}

static int pixel(const char* path, long x, long y) {
    FILE* in = fopen(path, "rb");
    if (in == NULL) {
        perror(path);
        return 1;
    }
    long width, height, max;
    if (fgetc(in) != 'P' || fgetc(in) != '6' || !header_number(in, &width) ||
        !header_number(in, &height) || !header_number(in, &max) || max < 1 || max > 255) {
        fprintf(stderr, "screen: %s is not a binary PPM\n", path);
        fclose(in);
        return 1;
    }
    if (x < 0 || y < 0 || x >= width || y >= height) {
        fprintf(stderr, "screen: %ld,%ld is outside %s (%ldx%ld)\n", x, y, path, width, height);
        fclose(in);
        return 1;
    }
    unsigned char rgb[3];
    if (fseek(in, (y * width + x) * 3, SEEK_CUR) != 0 || fread(rgb, 1, 3, in) != 3) {
        fprintf(stderr, "screen: %s is cut short\n", path);
        fclose(in);
        return 1;
    }
    fclose(in);
    printf("%ld,%ld,%ld\n", rgb[0] * 255 / max, rgb[1] * 255 / max, rgb[2] * 255 / max);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 4 && strcmp(argv[1], "shot") == 0) return shot(argv[2], argv[3]);
    if (argc == 5 && strcmp(argv[1], "pixel") == 0) return pixel(argv[2], atol(argv[3]), atol(argv[4]));
    if (argc >= 8 && strcmp(argv[1], "until") == 0 && until_well_formed(argc, argv)) return until(argc, argv);
    fprintf(stderr, "usage: %s shot WINDOW|root FILE | pixel FILE X Y | until WINDOW SECONDS FILE X Y R,G,B... [then FILE X Y R,G,B...]...\n",
            argv[0]);
    return 2;
}
