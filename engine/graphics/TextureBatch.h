#pragma once

namespace KestrelEngine
{
// A texture batch of the graphics engine (if there is one) for the lifetime of the object: the images
// asked for meanwhile are decoded side by side and uploaded when it ends.
class TextureBatch
{
public:
    TextureBatch();
    ~TextureBatch();
    TextureBatch(const TextureBatch&) = delete;
    TextureBatch& operator=(const TextureBatch&) = delete;

private:
    bool open = false;
};
} // namespace KestrelEngine
