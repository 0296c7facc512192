#pragma once
#include "engine/core/GameState.h"
#include "engine/core/Singleton.h"
#include "engine/math/Vec3.h"
#include "engine/physics/BodyGrid.h"
#include "engine/physics/CsvTileGrid.h"
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace KestrelEngine
{
class Button;
class GameObject;
class RigidBody;
class Serializer;
} // namespace KestrelEngine
class ZelMap;
class ZelPlayer;
class ZelSwitchLogic;

// The state the levels are played in. It builds each level once from its "MapData_N" and "LevelData_N"
// files and puts the objects back at their recorded places on every later visit; it owns the level
// tables, the one player and the menu of level 0 (the menu level, a playable backdrop).
class ZelGameLogic : public KestrelEngine::GameState, public KestrelEngine::Singleton<ZelGameLogic>
{
public:
    static constexpr int kMenuButtonCount = 5;
    enum MenuButton
    {
        HomeButton = 0,
        StartButton = 1,
        HowToPlayButton = 2,
        CreditsButton = 3,
        QuitButton = 4
    };
    enum MenuScreen
    {
        ButtonsScreen = 0,
        StartScreen = 1,
        HowToPlayScreen = 2,
        CreditsScreen = 3
    };
    // Rows of the credits sheet; the first page is the top row, the highest variant.
    static constexpr int kCreditsPages = 10;
    static constexpr int kFirstCreditsPage = kCreditsPages - 1;
    // What one level may hold; records past these are ignored with one error naming the file. The
    // shipped levels have at most 4 layers, about 18,000 cells and 39 objects. Every cell may become a
    // tile quad, so the cells of all layers are bounded (four layers of the largest size the editor
    // writes), not only the cells of one.
    static constexpr std::size_t kMaxLayerRecords = 16;
    static constexpr long long kMaxLevelCells = 4LL * KestrelEngine::CsvTileGrid::kMaxCells;
    static constexpr std::size_t kMaxObjectRecords = 4096;

    ZelGameLogic();
    ~ZelGameLogic() override;

    void Load() override;
    void Unload() override {}
    void Init() override;
    void Free() override;
    void Update() override;
    void Draw() override {}
    void DrawUI() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void CreateEditor() override;

    // Registers every component name archetype files may use, and the hooks that list a level's bodies.
    void RegisterComponents();
    // Loads the current level: layers, tile grids (unless already loaded) and objects.
    void LoadLevel(bool firstVisit);
    // Makes the current level's layers on its first visit, rereads their records afterwards.
    void LoadMapData();
    // Builds (first visit) or puts back and resets (later visits) the level's objects.
    void LoadLevelObjects(KestrelEngine::Serializer& levelFile, bool firstVisit);
    // The first collision layer of the current level at the player's depth becomes currentLayer; with
    // none, currentLayer stays as it was.
    void SelectMapLayer();
    // The camera straight over the player (its depth keeps gliding): a respawn far from where the player
    // died would otherwise fling the view across and past the level for a frame or two.
    void LookAtPlayer();
    // One body of the current level against every other body of that level (through bodyGrid once the
    // level has many bodies).
    void ResolveObjectCollisions(KestrelEngine::RigidBody* body);

    // Level-0 menu: hides the tablet, both pages, the panel and the five buttons, all rewound.
    void HideMenuScreens();
    // Moves to another menu screen (0 buttons, 1 start, 2 how to play, 3 credits), clearing the buttons.
    void SetMenuScreen(int screen);
    // The menu's own tablet has played its opening to the end.
    bool IsMenuTabletOpened() const;
    // Keys, pause, the level-0 menu, and the death and win hand-offs (ZelGameKeys does the work).
    void HandleKeys();
    void RunHandOffs();
    // The level editor's inspector window over the current level's objects (while it is switched on).
    void ShowInspectors();

    // The lists of a level, or empty ones; neither inserts.
    const std::vector<KestrelEngine::GameObject*>& ObjectsOf(int levelIndex) const;
    const std::vector<ZelMap*>& LayersOf(int levelIndex) const;
    const std::vector<KestrelEngine::RigidBody*>& BodiesOf(int levelIndex) const;
    // "MapData_N.txt" / "LevelData_N.txt" in the game data folder.
    static std::string MapDataPath(int levelIndex);
    static std::string LevelDataPath(int levelIndex);

    std::map<int32_t, std::vector<KestrelEngine::GameObject*>> levelObjects;
    std::map<int32_t, std::vector<KestrelEngine::RigidBody*>> levelBodies;
    std::map<int32_t, bool> levelLoaded;
    std::map<int32_t, std::vector<ZelMap*>> levelLayers;
    std::map<int32_t, std::vector<float>> layerDepths;
    ZelMap* currentLayer = nullptr;
    ZelPlayer* player = nullptr;
    int32_t loadedLevel = 0;
    int32_t level = 0;
    KestrelEngine::Vec3 respawnPoint;
    std::vector<ZelSwitchLogic*> switches;
    KestrelEngine::BodyGrid bodyGrid;
    bool debugMode = false;
    std::array<KestrelEngine::Button*, kMenuButtonCount> menuButtons{};
    KestrelEngine::GameObject* menuBackground = nullptr;
    KestrelEngine::GameObject* menuTablet = nullptr;
    KestrelEngine::GameObject* howToPlayPage = nullptr;
    KestrelEngine::GameObject* howToPlayHeader = nullptr;
    KestrelEngine::GameObject* creditsPage = nullptr;
    // Under the credits: which click turns which way.
    KestrelEngine::GameObject* creditsHints = nullptr;
    float menuX = 225.0f;
    int32_t creditsPageIndex = kFirstCreditsPage;
    int32_t menuScreen = 0;
    bool introHidden = false;
    // Esc as Solid: the pause animation plays and the tablet opens when it ends.
    bool pauseRequested = false;
    // Set when the tablet's close animation is seen finished; a Solid pause may start only while set.
    bool pauseAllowed = true;
    // The input system's key-press count in the last frame the death message was not yet fully open: a
    // key held from before the death does not close it, a press counted after that does.
    unsigned pressesBeforeDeathMessage = 0;

private:
    void BuildMenu();
    void ShowMenu(bool show);
    void PlaceBodiesAtOrigin();
    void FollowCamera();
    void ReportMissingCollisionLayer();
    // The dialogue, the state bar and the tablet, once per frame in that order.
    void UpdateInterface();
    // The Solid icon, its key, the gauge and its frame.
    void ShowStateBar();
    // The state bar and the tablet, with the tablet's buttons cleared.
    void HideInterface();
    // Leaving the state also stops every placed loop.
    void SetRegionalSoundsMuted(bool muted);
    // Reports the level data a first visit could not use as written: vents left without a partner,
    // bodies that joined no level list, enemies placed off their waypoints.
    void CheckLevelObjects(std::size_t firstRecord) const;
    // Reads the layers' tile grids, stopping at the level's cell bound.
    void LoadLayerGrids();

    // Levels whose missing collision layer was already reported.
    std::set<int32_t> reportedLevels;
};
