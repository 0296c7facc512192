// Writing and reporting of generated images.
#include "tools/gen_images/ImageWriter.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace GenImages
{
ImageWriter::ImageWriter(std::string resourcesFolder) : resources(std::move(resourcesFolder))
{
    // Adding the slash lets Save join the folder and relative path by plain concatenation; an
    // empty folder stays empty, so paths resolve from the working directory.
    if (!resources.empty() && resources.back() != '/')
        resources += '/';
}

void ImageWriter::Save(const Canvas& image, const std::string& relativePath, const std::string& grid)
{
    std::filesystem::path path = resources + relativePath;
    std::error_code ec;
    // This overload reports failure through ec instead of throwing, so Fail can count it and Save
    // can return.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
    {
        Fail("cannot create folder " + path.parent_path().string() + ": " + ec.message());
        return;
    }
    if (!image.SavePng(path.string()))
    {
        Fail("cannot write " + path.string());
        return;
    }
    // A failed size query prints 0 bytes and is not counted as a failure.
    std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    std::printf("gen_images: %-44s %5d x %-5d cells %-8s %8ju bytes\n", relativePath.c_str(), image.Width(),
                image.Height(), grid.c_str(), ec ? std::uintmax_t{0} : bytes);
}

void ImageWriter::Fail(const std::string& message)
{
    std::fprintf(stderr, "gen_images: error: %s\n", message.c_str());
    ++failures;
}
} // namespace GenImages
