#pragma once
// Real PNG files made by the tests with libpng, and the small surgeries that damage them the way files
// out in the world are damaged (cut short, a bit flipped, a header that claims more than the file holds).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <png.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace GraphicsTest
{
// A width x height grey PNG, every pixel value; level 0 stores the rows uncompressed, so a flipped bit
// in the image data still inflates (to a wrong pixel).
inline bool WriteGreyPng(const std::string& path, int width, int height, uint8_t value = 128,
                         int level = Z_BEST_COMPRESSION)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, level);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<std::size_t>(width), value);
    for (int y = 0; y < height; ++y)
    {
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void PutBigEndian(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

inline uint32_t GetBigEndian(const std::vector<uint8_t>& bytes, std::size_t at)
{
    return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
           static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

// Offset of the first chunk of that type (its length field); 0 when there is none.
inline std::size_t FindChunk(const std::vector<uint8_t>& bytes, const char* type)
{
    for (std::size_t at = 8; at + 12 <= bytes.size();)
    {
        if (std::string(bytes.begin() + static_cast<long>(at) + 4,
                        bytes.begin() + static_cast<long>(at) + 8) == type)
        {
            return at;
        }
        at += 12 + GetBigEndian(bytes, at);
    }
    return 0;
}

// A PNG whose header says width x height, with a correct checksum, over the (smaller) image data of
// a real file: a few hundred bytes that claim a huge picture.
inline void ClaimSize(const std::string& path, uint32_t width, uint32_t height)
{
    std::vector<uint8_t> bytes = ReadBytes(path);
    const std::size_t header = FindChunk(bytes, "IHDR");
    PutBigEndian(bytes, header + 8, width);
    PutBigEndian(bytes, header + 12, height);
    PutBigEndian(bytes, header + 8 + 13, static_cast<uint32_t>(crc32(0, &bytes[header + 4], 17)));
    WriteBytes(path, bytes);
}

// One bit flipped in the middle of the first IDAT's data, its checksum left as it was; or in the chunk's
// checksum, the data left as it was.
inline void FlipImageBit(const std::string& path, bool inChecksum = false)
{
    std::vector<uint8_t> bytes = ReadBytes(path);
    const std::size_t data = FindChunk(bytes, "IDAT");
    const uint32_t length = GetBigEndian(bytes, data);
    bytes[data + 8 + (inChecksum ? length : length / 2)] ^= 0x10;
    WriteBytes(path, bytes);
}
} // namespace GraphicsTest
