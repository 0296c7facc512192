#pragma once
#include <vector>

namespace KestrelEngine
{
class GameObject;
}

// The editor's cell quads. Quads of replaced cells wait here to be used again instead of making new
// entities; those with a box (palette squares) and those without (grid cells and outlines) are kept apart.
class EditorQuadPool
{
public:
    // An active quad: a spare one, else a new entity. withBox: the quad carries a BoundingBox that is its
    // own outline (no debug quad).
    KestrelEngine::GameObject* Take(bool withBox);
    // Hidden and kept for the next Take.
    void Give(KestrelEngine::GameObject* quad, bool withBox);
    // Kept as it is: at exit the entity manager (made earlier) is gone already and the quad is not touched.
    void Keep(KestrelEngine::GameObject* quad, bool withBox);
    // Deletes every spare quad: a smaller grid does not keep the quads of a larger one.
    void ReleaseSpares();
    std::size_t SpareCount(bool withBox) const { return Spare(withBox).size(); }
    // Quads made so far (not taken from the spares).
    std::size_t MadeCount() const { return made; }

private:
    std::vector<KestrelEngine::GameObject*>& Spare(bool withBox) { return withBox ? spareWithBox : spare; }
    const std::vector<KestrelEngine::GameObject*>& Spare(bool withBox) const
    {
        return withBox ? spareWithBox : spare;
    }

    std::vector<KestrelEngine::GameObject*> spare;
    std::vector<KestrelEngine::GameObject*> spareWithBox;
    std::size_t made = 0;
};
