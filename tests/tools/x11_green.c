/* Counts the green pixels of a window region read back from the X server: pixels whose green channel is
   above 150 and at least 100 above both red and blue (the colour of debug outlines and of the inspector's
   field labels). Prints the count. Usage: x11_green WINDOW_ID X Y W H */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

static int Channel(unsigned long pixel, unsigned long mask)
{
    return (int)((pixel & mask) >> ChannelShift(mask));
}

int main(int argc, char** argv)
{
    if (argc != 6)
    {
        fprintf(stderr, "usage: x11_green WINDOW_ID X Y W H\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL)
    {
        fprintf(stderr, "x11_green: cannot open display\n");
        return 1;
    }
    const Window window = (Window)strtoul(argv[1], NULL, 0);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
    {
        fprintf(stderr, "x11_green: no such window\n");
        XCloseDisplay(display);
        return 1;
    }
    int x = atoi(argv[2]);
    int y = atoi(argv[3]);
    int w = atoi(argv[4]);
    int h = atoi(argv[5]);
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > attributes.width || y + h > attributes.height)
    {
        fprintf(stderr, "x11_green: the region is not inside the %dx%d window\n", attributes.width,
                attributes.height);
        XCloseDisplay(display);
        return 1;
    }
    XImage* image = XGetImage(display, window, x, y, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    if (image == NULL)
    {
        fprintf(stderr, "x11_green: cannot read the window\n");
        XCloseDisplay(display);
        return 1;
    }
    long green = 0;
    for (int row = 0; row < h; ++row)
    {
        for (int column = 0; column < w; ++column)
        {
            const unsigned long pixel = XGetPixel(image, column, row);
            const int r = Channel(pixel, image->red_mask);
            const int g = Channel(pixel, image->green_mask);
            const int b = Channel(pixel, image->blue_mask);
            green += g > 150 && g - r >= 100 && g - b >= 100;
        }
    }
    printf("%ld\n", green);
    XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
