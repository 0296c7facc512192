#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stb_image_write.h>
#include <string>
#include <vector>

namespace GraphicsTest
{
using Rgba = std::array<uint8_t, 4>;

// A temporary folder for generated images, removed with everything in it.
class ImageFolder
{
public:
    ImageFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewell-img-XXXXXX").string();
        path = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    }
    ~ImageFolder() { std::filesystem::remove_all(path); }
    ImageFolder(const ImageFolder&) = delete;
    ImageFolder& operator=(const ImageFolder&) = delete;

    // Folder path with a trailing slash, as the data-path tables hold folders.
    std::string Prefix() const { return path + "/"; }

    // A width x height PNG whose rows, top first, take the colours of bands (equal horizontal bands).
    std::string WriteBands(const std::string& name, int width, int height,
                           const std::vector<Rgba>& bands) const
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
        {
            const Rgba& colour = bands[static_cast<size_t>(y) * bands.size() / height];
            for (int x = 0; x < width; ++x)
            {
                std::copy(colour.begin(), colour.end(),
                          pixels.begin() + (static_cast<long>(y) * width + x) * 4);
            }
        }
        const std::string file = Prefix() + name;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4);
        return file;
    }

    // A width x height PNG with the colour colourAt(x, y) gives each pixel, (0, 0) the top-left one.
    std::string WritePixels(const std::string& name, int width, int height,
                            const std::function<Rgba(int x, int y)>& colourAt) const
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                const Rgba colour = colourAt(x, y);
                std::copy(colour.begin(), colour.end(),
                          pixels.begin() + (static_cast<long>(y) * width + x) * 4);
            }
        }
        const std::string file = Prefix() + name;
        stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4);
        return file;
    }

    // A single-colour image.
    std::string WriteSolid(const std::string& name, const Rgba& colour, int size = 4) const
    {
        return WriteBands(name, size, size, {colour});
    }

private:
    std::string path;
};

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kWhite{255, 255, 255, 255};
} // namespace GraphicsTest
