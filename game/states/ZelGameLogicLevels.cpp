// The main game state's level loading: map data, layer grids and the level's object records.
#include "engine/core/ArchetypeLoader.h"
#include "engine/core/DataPaths.h"
#include "engine/core/DataWord.h"
#include "engine/core/Factory.h"
#include "engine/core/GameObject.h"
#include "engine/core/Logging.h"
#include "engine/core/TextSerializer.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/ZelBehaviourTree.h"
#include "game/ai/ZelEnemyRecord.h"
#include "game/audio/ZelSoundManager.h"
#include "game/map/ZelMap.h"
#include "game/objects/ZelVentLogic.h"
#include "game/player/ZelPlayer.h"
#include "game/states/LevelRecord.h"
#include "game/states/ZelGameLogic.h"
#include <algorithm>
#include <cmath>
#include <unordered_set>

using namespace KestrelEngine;

namespace
{
// Another layer record follows: the file ends at its end, also after trailing whitespace.
bool HasAnotherRecord(TextSerializer& file)
{
    // A stream that has already failed counts as having no more records.
    if (!file.IsGood())
    {
        return false;
    }
    // Skips whitespace before peeking, so a file that ends with blank lines after its last record
    // yields no extra, empty record.
    file.stream >> std::ws;
    return file.stream.peek() != std::char_traits<char>::eof();
}
} // namespace

std::string ZelGameLogic::MapDataPath(int levelIndex)
{
    return GamePath(GameKey::DataFolder) + "MapData_" + std::to_string(levelIndex) + ".txt";
}

std::string ZelGameLogic::LevelDataPath(int levelIndex)
{
    return GamePath(GameKey::DataFolder) + "LevelData_" + std::to_string(levelIndex) + ".txt";
}

void ZelGameLogic::LoadLevel(bool firstVisit)
{
    LoadMapData();
    TextSerializer levelFile;
    // A failed open is logged only when Refused is false. With no file, the level simply has no
    // objects.
    if (!levelFile.Open(LevelDataPath(level)) && !levelFile.Refused())
    {
        LogError("Level data \"" + LevelDataPath(level) + "\" could not be opened; the level has no objects");
    }
    // Grids are read only when the level changed since the last load, the same condition under
    // which Free released them.
    if (level != loadedLevel)
    {
        LoadLayerGrids();
    }
    // Physics is always let go when a level loads.
    haltPhysics = false;
    // The number of objects before loading, so CheckLevelObjects looks only at objects built on
    // this load.
    const std::size_t firstNew = ObjectsOf(level).size();
    LoadLevelObjects(levelFile, firstVisit);
    levelFile.Close();
    if (firstVisit)
    {
        CheckLevelObjects(firstNew);
    }
    if (level == 1)
    {
        ZelSoundManager::GetInstance()->Play("DoorOpen");
    }
    loadedLevel = level;
}

void ZelGameLogic::LoadLayerGrids()
{
    // A running total over all layers. For example, grids of 100 by 100 and 200 by 200 add up to
    // 50,000 cells. A layer whose grid does not load adds nothing.
    long long cells = 0;
    for (ZelMap* layer : LayersOf(level))
    {
        if (layer->csvPath.empty() || !layer->LoadGrid(layer->csvPath)) // no path: its name was refused
        {
            continue;
        }
        cells += static_cast<long long>(layer->rows) * layer->cols;
        if (cells > kMaxLevelCells)
        {
            LogError("Map data \"" + MapDataPath(level) + "\": the layers hold more than " +
                     std::to_string(kMaxLevelCells) + " cells; \"" + layer->csvPath +
                     "\" and the rest stay empty");
            // The layer that crosses the bound is emptied and no later layer is read. Layers read
            // before it keep their tiles.
            layer->FreeGrids();
            return;
        }
        layer->CreateTiles();
    }
}

void ZelGameLogic::LoadMapData()
{
    TextSerializer mapFile;
    if (!mapFile.Open(MapDataPath(level)))
    {
        if (!mapFile.Refused())
        {
            LogError("Map data \"" + MapDataPath(level) + "\" could not be opened");
        }
        return;
    }
    // Layers are made once, however many visits found no object to build.
    if (LayersOf(level).empty())
    {
        while (HasAnotherRecord(mapFile))
        {
            if (LayersOf(level).size() == kMaxLayerRecords)
            {
                LogError("Map data \"" + MapDataPath(level) + "\": more than " +
                         std::to_string(kMaxLayerRecords) + " layer records; the rest are ignored");
                return;
            }
            ZelMap* layer = Factory::GetInstance()->Create<ZelMap>();
            // Stores the address of the player's body pointer, so the layer always sees whichever
            // body that pointer holds at the time.
            layer->player = &player->bodyRigidBody;
            layer->Deserialize(mapFile);
            levelLayers[level].push_back(layer);
            std::vector<float>& depths = layerDepths[level];
            // Each depth is recorded only once, however many layers share it.
            if (std::find(depths.begin(), depths.end(), layer->z) == depths.end())
            {
                depths.push_back(layer->z);
            }
        }
        return;
    }
    for (ZelMap* layer : LayersOf(level))
    {
        if (!HasAnotherRecord(mapFile))
        {
            break;
        }
        layer->Deserialize(mapFile);
    }
}

void ZelGameLogic::LoadLevelObjects(Serializer& levelFile, bool firstVisit)
{
    LevelRecord record;
    // The index i ties each record to the object built from it on the first visit, so the file's
    // record order must stay the same between visits.
    for (std::size_t i = 0; record.ReadArchetype(levelFile); ++i)
    {
        if (i == kMaxObjectRecords)
        {
            if (firstVisit) // a revisit stops at the same record
            {
                LogError("Level data \"" + LevelDataPath(level) + "\": more than " +
                         std::to_string(kMaxObjectRecords) + " object records; the rest are ignored");
            }
            return;
        }
        GameObject* object = nullptr;
        if (firstVisit)
        {
            object = LoadArchetypeObject(record.archetype, LevelDataPath(level));
        }
        else if (i < ObjectsOf(level).size())
        {
            // A revisit reuses the object built from the same record, rewrites its placement,
            // resets its components and turns it back on.
            object = ObjectsOf(level)[i];
        }
        else
        {
            LogError("Level data \"" + LevelDataPath(level) +
                     "\": more records than on the first visit, from \"" + EchoWord(record.archetype) +
                     "\" on");
            return;
        }
        Transform* transform = object->GetComponent<Transform>();
        // When the record is cut short, the part that was read is still written before reading
        // stops.
        const bool complete = record.ReadPlacement(levelFile, *transform);
        record.WriteTo(*transform);
        if (firstVisit)
        {
            levelObjects[level].push_back(object);
            // The level counts as loaded only once an object has been built from one of its
            // records.
            levelLoaded[level] = true;
        }
        else
        {
            for (const auto& component : object->components)
            {
                component->Reset();
            }
            object->SetActive(true);
        }
        if (!complete)
        {
            LogError("Level data \"" + LevelDataPath(level) + "\": record of \"" +
                     EchoWord(record.archetype) + "\" is cut short; reading stops there");
            return;
        }
    }
}

void ZelGameLogic::CheckLevelObjects(std::size_t firstRecord) const
{
    const std::vector<GameObject*>& objects = ObjectsOf(level);
    const std::vector<RigidBody*>& listed = BodiesOf(level);
    const std::unordered_set<const RigidBody*> bodies(listed.begin(), listed.end());
    for (std::size_t i = firstRecord; i < objects.size(); ++i)
    {
        const GameObject* object = objects[i];
        const std::string record = "Level data \"" + LevelDataPath(level) + "\": record " +
                                   std::to_string(i + 1) + " (\"" + object->archetypeName + "\")";
        const ZelVentLogic* vent = object->GetComponent<ZelVentLogic>();
        if (vent != nullptr && vent->linkedVent == nullptr)
        {
            LogError(record + " is a vent without a partner in its level (odd vent count); it leads nowhere");
        }
        for (const auto& component : object->components)
        {
            if (const auto* enemy = dynamic_cast<const ZelBehaviourTree*>(component.get()))
            {
                ZelEnemyRecord::CheckPlacement(*object, *enemy->data);
            }
        }
        RigidBody* body = object->GetComponent<RigidBody>();
        // An object with a body that is not in the level's list ran before the add hook could
        // record that body.
        if (body != nullptr && !bodies.contains(body))
        {
            LogError(record + ": \"ForceLogic\" or \"DecayLogic\" comes before \"RigidBody\"; its body takes "
                              "part in no collision of the level");
        }
    }
}

void ZelGameLogic::SelectMapLayer()
{
    const float bodyZ = player->body->GetComponent<Transform>()->position.z;
    for (ZelMap* layer : LayersOf(level))
    {
        // Depths within 1e-5 count as equal, and the first match in file order wins. If nothing
        // matches, currentLayer is left as it was, which is why Init sets it to null first.
        if (layer->collisionLayer && std::fabs(layer->z - bodyZ) < 1e-5f)
        {
            currentLayer = layer;
            return;
        }
    }
}
