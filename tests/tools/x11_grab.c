/* Reads a window's pixels back from the X server and reports how much of its central third is lit (any
   channel above 24 of 255): prints "WIDTH HEIGHT LIT TOTAL". With a second argument it also writes the
   window as a PNG, for a person to look at. Usage: x11_grab WINDOW_ID [OUT.png] */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb_image_write.h>
#include <stdio.h>
#include <stdlib.h>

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

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3)
    {
        fprintf(stderr, "usage: x11_grab WINDOW_ID [OUT.png]\n");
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
