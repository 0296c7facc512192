/* Checks that a window shows an image where the game draws it: the first cell of IMAGE (a sheet of
   COLUMNS x ROWS cells) scaled to W x H with its top-left corner at window pixel (X, Y). A window pixel
   matches when every channel lies within 12 of what the cell's colour gives over any background (its
   alpha times the colour, plus up to 1 - alpha of white); cell pixels with alpha below one half are not
   compared. SX SY SW SH, when given, compare only that part of the drawn quad (pixels from its top-left
   corner), for an image partly covered by others. CELL, when given, compares that cell of the sheet
   instead of the first (reading order, top row first); a comma list of cells compares each with the
   same read of the window and reports the best, for an animation whose cell may change between two
   reads. Prints "MATCHED COMPARED".
   Usage: x11_match WINDOW_ID X Y W H IMAGE COLUMNS ROWS [SX SY SW SH] [CELL] */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stb_image.h>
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

static int Within(int seen, int colour, int alpha)
{
    const int low = colour * alpha / 255;
    const int high = low + (255 - alpha);
    return seen >= low - 12 && seen <= high + 12;
}

static int CellsFit(const int* cells, int count, int total)
{
    int fit = count > 0;
    for (int i = 0; i < count; ++i)
    {
        fit = fit && cells[i] >= 0 && cells[i] < total;
    }
    return fit;
}

int main(int argc, char** argv)
{
    if (argc < 9 || argc > 14 || argc == 11 || argc == 12)
    {
        fprintf(stderr, "usage: x11_match WINDOW_ID X Y W H IMAGE COLUMNS ROWS [SX SY SW SH] [CELL]\n");
        return 2;
    }
    const int part = argc >= 13;
    int cells[16] = {0};
    int cellCount = 1;
    if (argc == 10 || argc == 14)
    {
        cellCount = 0;
        for (char* next = argv[argc - 1]; *next != '\0' && cellCount < 16; ++cellCount)
        {
            cells[cellCount] = (int)strtol(next, &next, 10);
            next += *next == ',';
        }
    }
    const int x0 = atoi(argv[2]), y0 = atoi(argv[3]), w = atoi(argv[4]), h = atoi(argv[5]);
    const int columns = atoi(argv[7]), rows = atoi(argv[8]);
    const int sx = part ? atoi(argv[9]) : 0, sy = part ? atoi(argv[10]) : 0;
    const int sw = part ? atoi(argv[11]) : w, sh = part ? atoi(argv[12]) : h;
    int imageWidth = 0, imageHeight = 0, channels = 0;
    unsigned char* pixels = stbi_load(argv[6], &imageWidth, &imageHeight, &channels, 4);
    if (pixels == NULL || w <= 0 || h <= 0 || columns <= 0 || rows <= 0 || sx < 0 || sy < 0 || sw <= 0 ||
        sh <= 0 || sx + sw > w || sy + sh > h || !CellsFit(cells, cellCount, columns * rows))
    {
        fprintf(stderr, "x11_match: cannot read %s\n", argv[6]);
        return 1;
    }
    Display* display = XOpenDisplay(NULL);
    if (display == NULL)
    {
        fprintf(stderr, "x11_match: cannot open display\n");
        return 1;
    }
    XImage* image = XGetImage(display, (Window)strtoul(argv[1], NULL, 0), x0 + sx, y0 + sy, (unsigned)sw,
                              (unsigned)sh, AllPlanes, ZPixmap);
    if (image == NULL)
    {
        fprintf(stderr, "x11_match: cannot read the window\n");
        XCloseDisplay(display);
        return 1;
    }
    const int cellWidth = imageWidth / columns, cellHeight = imageHeight / rows;
    const int shifts[3] = {ChannelShift(image->red_mask), ChannelShift(image->green_mask),
                           ChannelShift(image->blue_mask)};
    const unsigned long masks[3] = {image->red_mask, image->green_mask, image->blue_mask};
    long matched = -1, compared = 0;
    for (int i = 0; i < cellCount; ++i)
    {
        const int cellLeft = cells[i] % columns * cellWidth, cellTop = cells[i] / columns * cellHeight;
        long cellMatched = 0, cellCompared = 0;
        for (int y = 0; y < sh; ++y)
        {
            for (int x = 0; x < sw; ++x)
            {
                const int u = (int)((sx + x + 0.5) * cellWidth / w),
                          v = (int)((sy + y + 0.5) * cellHeight / h);
                const unsigned char* cell =
                    pixels + ((size_t)(cellTop + v) * (size_t)imageWidth + (size_t)(cellLeft + u)) * 4;
                if (cell[3] < 128)
                {
                    continue;
                }
                const unsigned long pixel = XGetPixel(image, x, y);
                int ok = 1;
                for (int c = 0; c < 3; ++c)
                {
                    ok = ok && Within((int)((pixel & masks[c]) >> shifts[c]), cell[c], cell[3]);
                }
                cellMatched += ok;
                ++cellCompared;
            }
        }
        // The best share of matched pixels.
        if (matched < 0 || cellMatched * (compared > 0 ? compared : 1) > matched * cellCompared)
        {
            matched = cellMatched;
            compared = cellCompared;
        }
    }
    printf("%ld %ld\n", matched, compared);
    XDestroyImage(image);
    XCloseDisplay(display);
    stbi_image_free(pixels);
    return 0;
}
