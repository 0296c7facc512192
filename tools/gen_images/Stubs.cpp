/*
 * Empty tileset, logo and screen generators: each returns without drawing anything.
 */
#include "tools/gen_images/Generators.h"
namespace GenImages
{
void MakeTilesets(ImageWriter&) {}
void MakeLogos(ImageWriter&, const Fonts&) {}
void MakeScreens(ImageWriter&, const Fonts&) {}
} // namespace GenImages
