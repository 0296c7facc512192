// Saves finished images under the Resources folder, creating folders as needed, prints one summary line
// per file and counts failures for the exit status.
#pragma once
#include "tools/gen_images/Canvas.h"

#include <string>

namespace GenImages
{
class ImageWriter
{
public:
    explicit ImageWriter(std::string resourcesFolder);

    // relativePath is below the Resources folder; grid describes the sheet for the summary line.
    void Save(const Canvas& image, const std::string& relativePath, const std::string& grid = "1 x 1");
    void Fail(const std::string& message);
    int Failures() const { return failures; }

private:
    std::string resources;
    int failures = 0;
};

// The two texture folders of the game's data paths, relative to Resources.
inline const char* const engineTextures = "Textures/Engine/";
inline const char* const gameTextures = "Textures/Game/";
} // namespace GenImages
