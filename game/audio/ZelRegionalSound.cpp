/*
 * Plays looping sounds placed in a level according to the player's distance, and records per sound
 * id which emitters played it this frame so a shared voice can be stopped once none do. Each
 * emitter's Update appends one claim for its id. StopUnclaimed then stops the ids with no true
 * claim and empties every list, while StopAll stops every id seen so far. Volume falls linearly
 * from maxVolume at the emitter to zero at the radius, using a ratio recomputed on load and by the
 * inspector's Refresh button.
 */
#include "game/audio/ZelRegionalSound.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Serializer.h"
#include "engine/core/Transform.h"
#include "game/audio/ZelSoundManager.h"
#include "game/objects/PanelParts.h"
#include "game/player/ZelPlayer.h"
#include "game/states/ZelGameLogic.h"
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

using namespace KestrelEngine;

std::map<std::string, std::vector<bool>> ZelRegionalSound::regionalSoundClaims;
bool ZelRegionalSound::regionalSoundsMuted = false;

namespace
{
// Depths closer than this count as one layer, so tiny float drift does not silence an emitter.
constexpr float kDepthTolerance = 0.00001f;
constexpr int kRegionalPriority = 0;

// Null when there is no game logic or no player.
const GameObject* PlayerBody()
{
    if (!ZelGameLogic::Exists() || ZelGameLogic::GetInstance()->player == nullptr)
    {
        return nullptr;
    }
    return ZelGameLogic::GetInstance()->player->body;
}

// A loop whose voice ended or was taken over must start again: the record learns whether it still plays.
void RefreshPlaying(const std::string& id)
{
    // Play starts a loop only when the record is not marked playing, so a stale flag would keep a
    // finished voice from restarting.
    SoundData* record = ZelSoundManager::GetInstance()->Find(id);
    if (record != nullptr && AudioEngine::Exists())
    {
        record->playing = AudioEngine::GetInstance()->IsChannelPlaying(*record);
    }
}
} // namespace

void ZelRegionalSound::StopUnclaimed()
{
    for (auto& [id, claims] : regionalSoundClaims)
    {
        // An empty list also counts as unclaimed, so an id whose emitters all returned before
        // claiming is stopped.
        if (std::none_of(claims.begin(), claims.end(), [](bool claimed) { return claimed; }))
        {
            ZelSoundManager::GetInstance()->Stop(id);
        }
        // Lists are cleared, not erased, so every id seen once stays in the map for StopAll.
        claims.clear();
    }
}

void ZelRegionalSound::StopAll()
{
    for (auto& [id, claims] : regionalSoundClaims)
    {
        ZelSoundManager::GetInstance()->Stop(id);
        claims.clear();
    }
}

bool ZelRegionalSound::InRange(float distanceSquared) const
{
    // Strict: with radius 500, a squared distance of exactly 250000 is out of range.
    return radius > 0.0f && radius * radius > distanceSquared;
}

float ZelRegionalSound::VolumeAt(float distance) const
{
    if (radius <= 0.0f)
    {
        return 0.0f;
    }
    // Distance is not clamped; with radius 500, max volume 1 and distance 250, this gives 250 ×
    // 0.002 = 0.5.
    return (radius - distance) * volumeRatio;
}

void ZelRegionalSound::Update()
{
    const GameObject* body = PlayerBody();
    if (body == nullptr || owner == nullptr)
    {
        return;
    }
    const Vec3& p = body->GetComponent<Transform>()->position;
    const Vec3& e = owner->GetComponent<Transform>()->position;
    // An emitter on another depth returns without any claim, not even a false one.
    if (std::fabs(p.z - e.z) > kDepthTolerance)
    {
        return;
    }
    // Only x and y count toward distance.
    const float d2 = (p.x - e.x) * (p.x - e.x) + (p.y - e.y) * (p.y - e.y);
    // operator[] creates an empty list the first time an id is seen.
    std::vector<bool>& claims = regionalSoundClaims[soundId];
    if (!InRange(d2) || regionalSoundsMuted)
    {
        // A false claim does not stop the voice by itself; the sweep stops it only if no other
        // emitter claimed true.
        claims.push_back(false);
        return;
    }
    RefreshPlaying(soundId);
    // Called every frame while in range, so the loop's volume follows the player's distance.
    ZelSoundManager::GetInstance()->Play(soundId, true, VolumeAt(std::sqrt(d2)), kRegionalPriority);
    claims.push_back(true);
}

// With the defaults, 1 / 500 gives the initial ratio of 0.002.
void ZelRegionalSound::RecomputeRatio()
{
    // Guards the ratio only; InRange keeps a radius that is not positive silent.
    volumeRatio = radius > 0.0f ? maxVolume / radius : 0.0f;
}

void ZelRegionalSound::Deserialize(Serializer& serializer)
{
    // Record order is sound id, radius, then max volume; the stored ratio is not read and is
    // recomputed from these.
    serializer.ReadWord(soundId);
    serializer.ReadFloat(radius);
    serializer.ReadFloat(maxVolume);
    RecomputeRatio();
}

void ZelRegionalSound::InspectSoundId()
{
    ImGui::Separator();
    ImGui::Text("Sound ID");
    // Ids are short; a longer one is shown cut and kept whole unless it is edited.
    std::array<char, 25> buffer{};
    // The buffer is zero-initialised and at most 24 characters are copied, so the last byte always
    // ends the string.
    std::strncpy(buffer.data(), soundId.c_str(), buffer.size() - 1);
    if (ImGui::InputText("###s", buffer.data(), buffer.size()))
    {
        // Any edit replaces the id with the buffer's contents, so a longer id becomes its first 24
        // characters.
        soundId = buffer.data();
    }
}

bool ZelRegionalSound::Inspect(GameObject* object)
{
    // Removal acts on the given object, or on the owner when none is given.
    GameObject* holder = object != nullptr ? object : owner;
    bool kept = true;
    // The style var is popped outside the tree node, so it is popped whether or not the node is
    // open.
    ImGui::PushStyleVar(ImGuiStyleVar_IndentSpacing, 0.0f);
    if (ImGui::TreeNodeEx("Regional Sound Configurations", ImGuiTreeNodeFlags_DefaultOpen))
    {
        InspectSoundId();
        ImGui::Separator();
        ImGui::TextColored(PanelParts::kGreen, "Max volume: ");
        ImGui::SetNextItemWidth(70.0f);
        // Equal minimum and maximum leave the drag unbounded in ImGui.
        ImGui::DragFloat("###v", &maxVolume, 1.0f, 0.0f, 0.0f, "%.3f");
        ImGui::TextColored(PanelParts::kGreen, "Radius: ");
        ImGui::SetNextItemWidth(70.0f);
        ImGui::DragFloat("###r", &radius, 1.0f, 0.0f, 0.0f, "%.3f");
        // Edited values of radius and max volume change the range at once, but the volume ratio
        // only on Refresh.
        if (ImGui::Button("Refresh###"))
        {
            RecomputeRatio();
        }
        // This deletes the component: nothing below may touch its members.
        kept = !PanelParts::RemoveButton<ZelRegionalSound>(holder);
        ImGui::Separator();
        ImGui::TreePop();
    }
    ImGui::PopStyleVar();
    return kept;
}
