#pragma once
#include "PlayerTest.h"
#include "engine/physics/ContactBits.h"
#include "game/player/ZelPlayerGas.h"
#include "game/player/ZelPlayerLiquid.h"

namespace PlayerTest
{
// The player fixture in a play level (the gas meter runs there; level 2 would put the Solid to sleep),
// with layers that carry a spawn point, keys, frames of a chosen length and the three forms at hand.
class PlayerForms : public PlayerFixture
{
protected:
    static constexpr int kPlayLevel = 3;

    PlayerForms() { Game().level = kPlayLevel; }

    // A layer from a picture, one string per row from the top: '#' solid, '.' open, 'p' the spawn point.
    // Row r, column c is centred at (cell x c, -cell x r).
    KestrelEngine::Map* MakeLayer(const std::vector<std::string>& picture, float cell = 100.0f)
    {
        layer = MakeMap(picture, cell);
        for (std::size_t r = 0; r < picture.size(); ++r)
        {
            const std::size_t c = picture[r].find('p');
            if (c != std::string::npos)
            {
                layer->namedPoints["p"] = KestrelEngine::Vec3(cell * c, -cell * r, 0.0f);
            }
        }
        return layer;
    }

    // Spawns as Solid at the layer's "p" (or the origin without a layer).
    void SpawnOn(KestrelEngine::Map* spawnLayer)
    {
        layer = spawnLayer;
        player->Spawn(layer);
    }

    void Frame(double seconds = kFrame)
    {
        KestrelEngine::GameEngine::GetInstance()->frameDelta = seconds;
        Step(layer);
    }

    void Frames(int count, double seconds = kFrame)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame(seconds);
        }
    }

    static void Key(int virtualKey, bool down) { Platform::SetKeyDown(virtualKey, down); }

    // A key held for exactly one frame.
    void Tap(int virtualKey)
    {
        Key(virtualKey, true);
        Frame();
        Key(virtualKey, false);
    }

    // Frames until the body has stood on something for three frames running (at most limit frames).
    bool Settle(int limit = 100)
    {
        int standing = 0;
        for (int i = 0; i < limit && standing < 3; ++i)
        {
            Frame();
            const KestrelEngine::RigidBody& rigid = *player->bodyRigidBody;
            const int flags = rigid.mapContactFlags | rigid.bodyContactFlags;
            standing = (flags & KestrelEngine::kContactBottom) != 0 ? standing + 1 : 0;
        }
        return standing >= 3;
    }

    static KestrelEngine::Transform& Place(KestrelEngine::GameObject* object)
    {
        return *object->GetComponent<KestrelEngine::Transform>();
    }
    KestrelEngine::Transform& Body() const { return BodyPlace(); }
    ZelPlayerLiquid& Liquid() const
    {
        return *static_cast<ZelPlayerLiquid*>(player->forms[PlayerForm::Liquid].Form());
    }
    ZelPlayerGas& Gas() const { return *static_cast<ZelPlayerGas*>(player->forms[PlayerForm::Gas].Form()); }

    static bool Playing(const std::string& id)
    {
        const KestrelEngine::SoundData* record = ZelSoundManager::GetInstance()->Find(id);
        return record != nullptr && record->playing;
    }

    KestrelEngine::Map* layer = nullptr;
};
} // namespace PlayerTest
