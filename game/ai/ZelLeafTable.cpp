/*
 * Turns the leaf words of a tree file into leaf nodes. There are two name-to-maker maps, one for
 * actions and one for conditions. Each is built on first use and kept for the rest of the run. A
 * lookup calls the matching maker, which builds a fresh node bound to the given parent, owner and
 * record. A word is looked up only in the table its keyword chose, so a condition name after
 * "Action" gives null, as does any unknown word.
 */
#include "game/ai/ZelLeafTable.h"
#include "game/ai/actions/ZelDeath.h"
#include "game/ai/actions/ZelIdle.h"
#include "game/ai/actions/ZelMoveToPlayer.h"
#include "game/ai/actions/ZelMoveToWayPoint.h"
#include "game/ai/actions/ZelPushPlayer.h"
#include "game/ai/actions/ZelResetIdle.h"
#include "game/ai/actions/ZelSentry.h"
#include "game/ai/actions/ZelShootPlayer.h"
#include "game/ai/actions/ZelStopMovement.h"
#include "game/ai/actions/ZelToggleAlert.h"
#include "game/ai/actions/ZelToggleBack.h"
#include "game/ai/actions/ZelTurnAtWayPoint.h"
#include "game/ai/conditions/ZelCheckCompleteIdle.h"
#include "game/ai/conditions/ZelCheckCompleteState.h"
#include "game/ai/conditions/ZelCheckDeath.h"
#include "game/ai/conditions/ZelCheckIdle.h"
#include "game/ai/conditions/ZelCheckMapCollision.h"
#include "game/ai/conditions/ZelCheckObjectsCollision.h"
#include "game/ai/conditions/ZelCheckPushPlayer.h"
#include "game/ai/conditions/ZelCheckSameLayer.h"
#include "game/ai/conditions/ZelCheckShootPlayer.h"
#include "game/ai/conditions/ZelCheckSight.h"
#include "game/ai/conditions/ZelCheckToggleAlert.h"
#include "game/ai/conditions/ZelCheckToggleBack.h"
#include "game/ai/conditions/ZelCheckVisibleState.h"
#include "game/ai/conditions/ZelCheckWayPoint.h"
#include <functional>
#include <map>

using KestrelEngine::GameObject;

namespace
{
using Maker =
    std::function<std::shared_ptr<ZelNode>(ZelComposite*, GameObject*, const std::shared_ptr<ZelEnemyData>&)>;

// Each maker is a captureless lambda that differs only in the type it builds, so a new leaf class
// needs just one line in a table.
template <typename T> Maker MakerOf()
{
    return [](ZelComposite* parent, GameObject* owner, const std::shared_ptr<ZelEnemyData>& data)
    { return std::make_shared<T>(parent, owner, data); };
}

const std::map<std::string, Maker>& Actions()
{
    // A function-local static, built once on the first call; the language makes this
    // initialisation thread-safe. The keys are the exact, case-sensitive words a tree file uses.
    static const std::map<std::string, Maker> table{
        {"Idle", MakerOf<ZelIdle>()},
        {"ResetIdle", MakerOf<ZelResetIdle>()},
        {"MoveToPlayer", MakerOf<ZelMoveToPlayer>()},
        {"MoveToWayPoint", MakerOf<ZelMoveToWayPoint>()},
        {"PushPlayer", MakerOf<ZelPushPlayer>()},
        {"Sentry", MakerOf<ZelSentry>()},
        {"TurnAtWayPoint", MakerOf<ZelTurnAtWayPoint>()},
        {"ShootPlayer", MakerOf<ZelShootPlayer>()},
        {"ToggleAlert", MakerOf<ZelToggleAlert>()},
        {"ToggleBack", MakerOf<ZelToggleBack>()},
        {"StopMovement", MakerOf<ZelStopMovement>()},
        {"Death", MakerOf<ZelDeath>()},
    };
    return table;
}

const std::map<std::string, Maker>& Conditions()
{
    // Kept apart from the actions, so each file word is matched only against the kind its keyword
    // announced.
    static const std::map<std::string, Maker> table{
        {"CheckCompleteIdle", MakerOf<ZelCheckCompleteIdle>()},
        {"CheckIdle", MakerOf<ZelCheckIdle>()},
        {"CheckPushPlayer", MakerOf<ZelCheckPushPlayer>()},
        {"CheckSameLayer", MakerOf<ZelCheckSameLayer>()},
        {"CheckSight", MakerOf<ZelCheckSight>()},
        {"CheckVisibleState", MakerOf<ZelCheckVisibleState>()},
        {"CheckWayPoint", MakerOf<ZelCheckWayPoint>()},
        {"CheckShootPlayer", MakerOf<ZelCheckShootPlayer>()},
        {"CheckToggleAlert", MakerOf<ZelCheckToggleAlert>()},
        {"CheckToggleBack", MakerOf<ZelCheckToggleBack>()},
        {"CheckMapCollision", MakerOf<ZelCheckMapCollision>()},
        {"CheckDeath", MakerOf<ZelCheckDeath>()},
        {"CheckObjectsCollision", MakerOf<ZelCheckObjectsCollision>()},
        {"CheckCompleteState", MakerOf<ZelCheckCompleteState>()},
    };
    return table;
}

std::shared_ptr<ZelNode> Make(const std::map<std::string, Maker>& table, const std::string& word,
                              ZelComposite* parent, GameObject* owner,
                              const std::shared_ptr<ZelEnemyData>& data)
{
    // An unknown word yields null instead of an error; TreeReader then skips that leaf without
    // counting it.
    const auto found = table.find(word);
    return found != table.end() ? found->second(parent, owner, data) : nullptr;
}
} // namespace

namespace ZelLeafTable
{
std::shared_ptr<ZelNode> MakeAction(const std::string& word, ZelComposite* parent, GameObject* owner,
                                    const std::shared_ptr<ZelEnemyData>& data)
{
    return Make(Actions(), word, parent, owner, data);
}

std::shared_ptr<ZelNode> MakeCondition(const std::string& word, ZelComposite* parent, GameObject* owner,
                                       const std::shared_ptr<ZelEnemyData>& data)
{
    return Make(Conditions(), word, parent, owner, data);
}
} // namespace ZelLeafTable
