// Copies a PNG, its header changed to claim width x height (with a correct checksum), for the scripts'
// oversized images: a few hundred bytes that say they are a huge picture.
//   png_claim in.png out.png width height
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zlib.h>

static void put32(unsigned char* at, unsigned long value)
{
    at[0] = (unsigned char)(value >> 24);
    at[1] = (unsigned char)(value >> 16);
    at[2] = (unsigned char)(value >> 8);
    at[3] = (unsigned char)value;
}

int main(int argc, char** argv)
{
    if (argc != 5)
    {
        fprintf(stderr, "usage: png_claim in.png out.png width height\n");
        return 2;
    }
    FILE* in = fopen(argv[1], "rb");
    if (in == NULL)
    {
        perror(argv[1]);
        return 1;
    }
    static unsigned char bytes[1 << 24];
    const size_t size = fread(bytes, 1, sizeof bytes, in);
    fclose(in);
    // Signature, then IHDR: length, type, width, height, five bytes, CRC of type and data.
    if (size < 33 || memcmp(bytes + 12, "IHDR", 4) != 0)
    {
        fprintf(stderr, "%s: not a PNG\n", argv[1]);
        return 1;
    }
    put32(bytes + 16, strtoul(argv[3], NULL, 10));
    put32(bytes + 20, strtoul(argv[4], NULL, 10));
    put32(bytes + 29, crc32(0, bytes + 12, 17));
    FILE* out = fopen(argv[2], "wb");
    if (out == NULL || fwrite(bytes, 1, size, out) != size || fclose(out) != 0)
    {
        perror(argv[2]);
        return 1;
    }
    return 0;
}
