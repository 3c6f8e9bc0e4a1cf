// Starts a program on the X display in $DISPLAY and reports, in seconds from just before exec, when its
// first top-level window was mapped and when that window first showed drawn pixels (a sampled row that
// is no longer all one colour, or has changed since the map). Then stops the program.
//   window-probe [--timeout S] [--shot FILE.png --shot-at S]... [--click FX FY --click-at S]... PROGRAM [ARGS...]
// Prints "mapped S", "drawn S" (or "drawn none" when nothing was drawn before the timeout) and "frame S",
// when the sampled row first showed more than one colour (a drawn frame, not a window filled with one
// colour: whether such a fill counts as drawn depends on whether it came before the map was seen); with
// --shot, also writes what the window shows S seconds after exec; with --click, presses and releases
// the left button at fractions FX, FY of the window (from its top-left corner) S seconds after exec,
// through the X server's XTest extension. The program runs until the last of them.
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <zlib.h>

#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (double)ts.tv_sec + (double)ts.tv_nsec * 1e-9;
}

static void Pause(double seconds) {
    struct timespec ts = {0, (long)(seconds * 1e9)};
    nanosleep(&ts, NULL);
}

// One row across the middle of the window, hashed; -1 when it cannot be read.
static long long RowHash(Display* dpy, Window w, int width, int height, int* uniform) {
    XImage* img = XGetImage(dpy, w, 0, height / 2, (unsigned)width, 1, AllPlanes, ZPixmap);
    if (!img) return -1;
    unsigned long first = XGetPixel(img, 0, 0);
    long long h = 1469598103934665603LL;
    *uniform = 1;
    for (int x = 0; x < width; ++x) {
        unsigned long p = XGetPixel(img, x, 0);
        if (p != first) *uniform = 0;
        h = (h ^ (long long)p) * 1099511628211LL;
    }
    XDestroyImage(img);
    return h;
}

static void Put32(unsigned char* p, unsigned long v) {
    p[0] = (unsigned char)(v >> 24);
    p[1] = (unsigned char)(v >> 16);
    p[2] = (unsigned char)(v >> 8);
    p[3] = (unsigned char)v;
}

static void Chunk(FILE* f, const char* type, const unsigned char* data, unsigned long size) {
    unsigned char head[8];
    Put32(head, size);
    memcpy(head + 4, type, 4);
    fwrite(head, 1, 8, f);
    if (size) fwrite(data, 1, size, f);
    unsigned long crc = crc32(0, (const unsigned char*)type, 4);
    if (size) crc = crc32(crc, data, (unsigned)size);
    unsigned char tail[4];
    Put32(tail, crc);
    fwrite(tail, 1, 4, f);
}

// The window's pixels as an RGB PNG.
static int Shot(Display* dpy, Window w, int width, int height, const char* path) {
    XImage* img = XGetImage(dpy, w, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (!img) return 0;
    unsigned long rowBytes = (unsigned long)width * 3 + 1;
    unsigned char* raw = malloc(rowBytes * (unsigned long)height);
    for (int y = 0; y < height; ++y) {
        unsigned char* row = raw + rowBytes * (unsigned long)y;
        row[0] = 0;
        for (int x = 0; x < width; ++x) {
            unsigned long p = XGetPixel(img, x, y);
            row[1 + x * 3] = (unsigned char)((p & img->red_mask) >> 16);
            row[2 + x * 3] = (unsigned char)((p & img->green_mask) >> 8);
            row[3 + x * 3] = (unsigned char)(p & img->blue_mask);
        }
    }
    XDestroyImage(img);
    uLongf packedSize = compressBound(rowBytes * (unsigned long)height);
    unsigned char* packed = malloc(packedSize);
    compress(packed, &packedSize, raw, rowBytes * (unsigned long)height);
    FILE* f = fopen(path, "wb");
    if (f) {
        static const unsigned char sig[8] = {137, 80, 78, 71, 13, 10, 26, 10};
        unsigned char ihdr[13] = {0};
        Put32(ihdr, (unsigned long)width);
        Put32(ihdr + 4, (unsigned long)height);
        ihdr[8] = 8; // bits per channel
        ihdr[9] = 2; // RGB
        fwrite(sig, 1, 8, f);
        Chunk(f, "IHDR", ihdr, 13);
        Chunk(f, "IDAT", packed, packedSize);
        Chunk(f, "IEND", NULL, 0);
        fclose(f);
    }
    free(raw);
    free(packed);
    return f != NULL;
}

// XTest's two calls, from the library the server's extension comes with (no headers needed).
typedef int (*FakeMotionFn)(Display*, int, int, int, unsigned long);
typedef int (*FakeButtonFn)(Display*, unsigned int, Bool, unsigned long);

static int Click(Display* dpy, Window w, int width, int height, double fx, double fy) {
    static FakeMotionFn motion;
    static FakeButtonFn button;
    if (!motion) {
        void* xtst = dlopen("libXtst.so.6", RTLD_NOW);
        if (!xtst) return 0;
        motion = (FakeMotionFn)dlsym(xtst, "XTestFakeMotionEvent");
        button = (FakeButtonFn)dlsym(xtst, "XTestFakeButtonEvent");
        if (!motion || !button) return 0;
    }
    int x = 0, y = 0;
    Window child;
    if (!XTranslateCoordinates(dpy, w, DefaultRootWindow(dpy), (int)(fx * width), (int)(fy * height), &x, &y, &child)) return 0;
    motion(dpy, DefaultScreen(dpy), x, y, 0);
    button(dpy, 1, True, 0);
    XSync(dpy, False);
    Pause(0.05);
    button(dpy, 1, False, 0);
    XSync(dpy, False);
    return 1;
}

static int IgnoreErrors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

int main(int argc, char** argv) {
    double timeout = 10;
    int first = 1;
    enum { kMaxShots = 16 };
    const char* shotPath[kMaxShots];
    double shotAt[kMaxShots];
    int shots = 0, shotsDone = 0;
    double clickX[kMaxShots], clickY[kMaxShots], clickAt[kMaxShots];
    int clicks = 0, clicksDone = 0;
    while (first + 1 < argc) {
        if (strcmp(argv[first], "--timeout") == 0) {
            timeout = atof(argv[first + 1]);
            first += 2;
        } else if (strcmp(argv[first], "--shot") == 0 && first + 3 < argc && strcmp(argv[first + 2], "--shot-at") == 0 &&
                   shots < kMaxShots) {
            shotPath[shots] = argv[first + 1];
            shotAt[shots++] = atof(argv[first + 3]);
            first += 4;
        } else if (strcmp(argv[first], "--click") == 0 && first + 4 < argc && strcmp(argv[first + 3], "--click-at") == 0 &&
                   clicks < kMaxShots) {
            clickX[clicks] = atof(argv[first + 1]);
            clickY[clicks] = atof(argv[first + 2]);
            clickAt[clicks++] = atof(argv[first + 4]);
            first += 5;
        } else {
            break;
        }
    }
    if (first >= argc) {
        fprintf(stderr, "usage: window-probe [--timeout S] [--shot FILE --shot-at S]... [--click FX FY --click-at S]... PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "window-probe: no display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreErrors);
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    double start = Now();
    // The program may print its own marks against this start (same clock).
    char t0[64];
    snprintf(t0, sizeof t0, "%.6f", start);
    setenv("WINDOW_PROBE_T0", t0, 1);
    pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        _exit(127);
    }
    if (child < 0) return 2;

    Window win = 0;
    double mapped = -1, drawn = -1, frame = -1;
    int width = 0, height = 0;
    long long mapHash = 0;
    while (Now() - start < timeout && (drawn < 0 || frame < 0 || shotsDone < shots || clicksDone < clicks)) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child) {
            child = 0;
            break;
        }
        while (XPending(dpy)) {
            XEvent e;
            XNextEvent(dpy, &e);
            if (e.type == MapNotify && !win && !e.xmap.override_redirect) {
                mapped = Now() - start;
                win = e.xmap.window;
                XWindowAttributes a;
                if (XGetWindowAttributes(dpy, win, &a)) {
                    width = a.width;
                    height = a.height;
                }
                int uniform = 1;
                mapHash = RowHash(dpy, win, width, height, &uniform);
                if (mapHash != -1 && !uniform) drawn = frame = mapped;
            }
        }
        if (win && (drawn < 0 || frame < 0) && width > 0) {
            int uniform = 1;
            long long h = RowHash(dpy, win, width, height, &uniform);
            if (drawn < 0 && h != -1 && (!uniform || h != mapHash)) drawn = Now() - start;
            if (frame < 0 && h != -1 && !uniform) frame = Now() - start;
        }
        if (win && shotsDone < shots && Now() - start >= shotAt[shotsDone]) {
            if (!Shot(dpy, win, width, height, shotPath[shotsDone])) fprintf(stderr, "window-probe: no shot\n");
            ++shotsDone;
        }
        if (win && clicksDone < clicks && Now() - start >= clickAt[clicksDone]) {
            if (!Click(dpy, win, width, height, clickX[clicksDone], clickY[clicksDone])) fprintf(stderr, "window-probe: no click (XTest)\n");
            ++clicksDone;
        }
        Pause(win ? 0.002 : 0.0005);
    }
    if (child > 0) {
        kill(child, SIGTERM);
        waitpid(child, NULL, 0);
    }
    if (mapped < 0) printf("mapped none\n");
    else printf("mapped %.4f\n", mapped);
    if (drawn < 0) printf("drawn none\n");
    else printf("drawn %.4f\n", drawn);
    if (frame < 0) printf("frame none\n");
    else printf("frame %.4f\n", frame);
    XCloseDisplay(dpy);
    return mapped < 0 ? 1 : 0;
}
