/* Reads a window's pixels back from the X server and reports how much of its central third is lit (any
   channel above 24 of 255): prints "WIDTH HEIGHT LIT TOTAL". With a second argument it also writes the
   window as a PNG, for a person to look at. With --pixel X Y it prints "R G B" of that one client pixel
   instead (cheap enough to poll), a line for each pair given. With --sum X Y W H it prints one number
   that changes whenever any pixel of that region does (read in one request; for watching the picture
   move). With --count X Y W H R0 R1 G0 G1 B0 B1 it prints how many pixels of that region have each
   channel within its bounds (read in one request: cheap on a busy machine, where every request waits
   for the X server). With --steps N SECONDS X Y W H it watches that region itself, reading it every 40 ms
   over one connection, until it has changed N times (exit 0) or SECONDS have passed or the window is gone
   (exit 1), and prints how many changes it saw. A script that spawns a reader per look sees far fewer
   looks on a busy machine, misses steps and so waits much longer than it needs.
   Usage: x11_grab WINDOW_ID [OUT.png | --pixel X Y [X Y ...] | --sum X Y W H | --count X Y W H R0 R1 G0 G1
   B0 B1 | --steps N SECONDS X Y W H] */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb_image_write.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static int ChannelShift(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1UL) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

static void ToRgb(const XImage* image, unsigned long pixel, unsigned char* out)
{
    out[0] = (unsigned char)((pixel & image->red_mask) >> ChannelShift(image->red_mask));
    out[1] = (unsigned char)((pixel & image->green_mask) >> ChannelShift(image->green_mask));
    out[2] = (unsigned char)((pixel & image->blue_mask) >> ChannelShift(image->blue_mask));
}

static int PrintPixel(Display* display, Window window, int x, int y, int width, int height)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
    {
        fprintf(stderr, "x11_grab: %d,%d is outside the %dx%d window\n", x, y, width, height);
        return 1;
    }
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == NULL)
    {
        fprintf(stderr, "x11_grab: cannot read the window\n");
        return 1;
    }
    unsigned char rgb[3];
    ToRgb(image, XGetPixel(image, 0, 0), rgb);
    printf("%d %d %d\n", rgb[0], rgb[1], rgb[2]);
    XDestroyImage(image);
    return 0;
}

/* The region read in one request, or NULL (said on stderr) when it is outside the window or unreadable. */
static XImage* ReadRegion(Display* display, Window window, int x, int y, int w, int h, int width, int height)
{
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height)
    {
        fprintf(stderr, "x11_grab: %d,%d %dx%d is outside the %dx%d window\n", x, y, w, h, width, height);
        return NULL;
    }
    XImage* image = XGetImage(display, window, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (image == NULL)
    {
        fprintf(stderr, "x11_grab: cannot read the window\n");
    }
    return image;
}

/* FNV-1a over the region's pixel values. */
static unsigned long long RegionSum(XImage* image, int w, int h)
{
    unsigned long long sum = 1469598103934665603ULL;
    for (int row = 0; row < h; ++row)
    {
        for (int column = 0; column < w; ++column)
        {
            sum = (sum ^ (unsigned long long)XGetPixel(image, column, row)) * 1099511628211ULL;
        }
    }
    return sum;
}

static int PrintSum(Display* display, Window window, int x, int y, int w, int h, int width, int height)
{
    XImage* image = ReadRegion(display, window, x, y, w, h, width, height);
    if (image == NULL)
    {
        return 1;
    }
    printf("%llu\n", RegionSum(image, w, h));
    XDestroyImage(image);
    return 0;
}

/* A window that goes away while watched makes its reads fail rather than end the program unasked. */
static int IgnoreError(Display* display, XErrorEvent* error)
{
    (void)display;
    (void)error;
    return 0;
}

static double Now(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

/* The region's sum now, into *sum; 0 when the window cannot be read. */
static int ReadSum(Display* display, Window window, int x, int y, int w, int h, int width, int height,
                   unsigned long long* sum)
{
    XImage* image = ReadRegion(display, window, x, y, w, h, width, height);
    if (image == NULL)
    {
        return 0;
    }
    *sum = RegionSum(image, w, h);
    XDestroyImage(image);
    return 1;
}

static int WatchSteps(Display* display, Window window, int steps, double seconds, const int* region,
                      int width, int height)
{
    XSetErrorHandler(IgnoreError);
    const struct timespec pause = {0, 40 * 1000 * 1000};
    const double end = Now() + seconds;
    unsigned long long last = 0;
    int changes = 0;
    int readable = ReadSum(display, window, region[0], region[1], region[2], region[3], width, height, &last);
    while (readable && changes < steps && Now() < end)
    {
        nanosleep(&pause, NULL);
        unsigned long long now = 0;
        readable = ReadSum(display, window, region[0], region[1], region[2], region[3], width, height, &now);
        if (readable && now != last)
        {
            ++changes;
            last = now;
        }
    }
    printf("%d\n", changes);
    return changes < steps;
}

/* The pixels of the region whose red, green and blue lie within bounds[0..1], [2..3] and [4..5]. */
static int PrintCount(Display* display, Window window, int x, int y, int w, int h, const int* bounds,
                      int width, int height)
{
    XImage* image = ReadRegion(display, window, x, y, w, h, width, height);
    if (image == NULL)
    {
        return 1;
    }
    long count = 0;
    for (int row = 0; row < h; ++row)
    {
        for (int column = 0; column < w; ++column)
        {
            unsigned char rgb[3];
            ToRgb(image, XGetPixel(image, column, row), rgb);
            int inside = 1;
            for (int channel = 0; channel < 3; ++channel)
            {
                inside =
                    inside && rgb[channel] >= bounds[2 * channel] && rgb[channel] <= bounds[2 * channel + 1];
            }
            count += inside;
        }
    }
    printf("%ld\n", count);
    XDestroyImage(image);
    return 0;
}

int main(int argc, char** argv)
{
    const int pixelMode = argc >= 5 && argc % 2 == 1 && strcmp(argv[2], "--pixel") == 0;
    const int sumMode = argc == 7 && strcmp(argv[2], "--sum") == 0;
    const int countMode = argc == 13 && strcmp(argv[2], "--count") == 0;
    const int stepsMode = argc == 9 && strcmp(argv[2], "--steps") == 0;
    if (argc != 2 && argc != 3 && !pixelMode && !sumMode && !countMode && !stepsMode)
    {
        fprintf(stderr,
                "usage: x11_grab WINDOW_ID [OUT.png | --pixel X Y [X Y ...] | --sum X Y W H | --count X Y "
                "W H R0 R1 G0 G1 B0 B1 | --steps N SECONDS X Y W H]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL)
    {
        fprintf(stderr, "x11_grab: cannot open display\n");
        return 1;
    }
    Window window = (Window)strtoul(argv[1], NULL, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
    {
        fprintf(stderr, "x11_grab: no such window\n");
        XCloseDisplay(display);
        return 1;
    }
    const int width = attributes.width;
    const int height = attributes.height;
    if (sumMode)
    {
        const int status = PrintSum(display, window, atoi(argv[3]), atoi(argv[4]), atoi(argv[5]),
                                    atoi(argv[6]), width, height);
        XCloseDisplay(display);
        return status;
    }
    if (stepsMode)
    {
        const int region[4] = {atoi(argv[5]), atoi(argv[6]), atoi(argv[7]), atoi(argv[8])};
        const int status = WatchSteps(display, window, atoi(argv[3]), atof(argv[4]), region, width, height);
        XCloseDisplay(display);
        return status;
    }
    if (countMode)
    {
        int bounds[6];
        for (int i = 0; i < 6; ++i)
        {
            bounds[i] = atoi(argv[7 + i]);
        }
        const int status = PrintCount(display, window, atoi(argv[3]), atoi(argv[4]), atoi(argv[5]),
                                      atoi(argv[6]), bounds, width, height);
        XCloseDisplay(display);
        return status;
    }
    if (pixelMode)
    {
        int status = 0;
        for (int i = 3; i + 1 < argc && status == 0; i += 2)
        {
            status = PrintPixel(display, window, atoi(argv[i]), atoi(argv[i + 1]), width, height);
        }
        XCloseDisplay(display);
        return status;
    }
    XImage* image = XGetImage(display, window, 0, 0, (unsigned)width, (unsigned)height, AllPlanes, ZPixmap);
    if (image == NULL)
    {
        fprintf(stderr, "x11_grab: cannot read the window\n");
        XCloseDisplay(display);
        return 1;
    }
    const int redShift = ChannelShift(image->red_mask);
    const int greenShift = ChannelShift(image->green_mask);
    const int blueShift = ChannelShift(image->blue_mask);
    unsigned char* rgb = malloc((size_t)width * (size_t)height * 3);
    long lit = 0;
    long total = 0;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const unsigned long pixel = XGetPixel(image, x, y);
            unsigned char* out = rgb + ((size_t)y * (size_t)width + (size_t)x) * 3;
            out[0] = (unsigned char)((pixel & image->red_mask) >> redShift);
            out[1] = (unsigned char)((pixel & image->green_mask) >> greenShift);
            out[2] = (unsigned char)((pixel & image->blue_mask) >> blueShift);
            if (x >= width / 3 && x < 2 * width / 3 && y >= height / 3 && y < 2 * height / 3)
            {
                ++total;
                lit += out[0] > 24 || out[1] > 24 || out[2] > 24;
            }
        }
    }
    printf("%d %d %ld %ld\n", width, height, lit, total);
    int status = 0;
    if (argc == 3 && !stbi_write_png(argv[2], width, height, 3, rgb, width * 3))
    {
        fprintf(stderr, "x11_grab: cannot write %s\n", argv[2]);
        status = 1;
    }
    free(rgb);
    XDestroyImage(image);
    XCloseDisplay(display);
    return status;
}
