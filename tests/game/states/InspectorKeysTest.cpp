// Keys typed into the inspector are the inspector's: with a number field turned into a text field
// (Ctrl+click), digits, letters, arrows, Return and Esc edit the field and none of them is also a game
// key, a test key or a level digit. A click in the level gives the keyboard back to the game.
#include "GameKeysRun.h"
#include "editor/ZelLevelEditor.h"
#include "engine/core/ImguiManager.h"
#include "engine/physics/BoundingBox.h"
#include <imgui.h>
#include <imgui_internal.h>

using namespace KestrelEngine;
namespace Vk = Platform::Vk;

namespace
{
class InspectorKeys : public StatesTest::GameKeysRun
{
protected:
    void SetUp() override
    {
        Enter(kCrateLevel);
        Press(Vk::F1);
        Press(Vk::F2);
        ASSERT_TRUE(ZelLevelEditor::Exists() && ZelLevelEditor::GetInstance()->debugMode);
        crate = Object(kCrateLevel, 0);
        ASSERT_EQ(crate->objectName, "Crate");
        ZelLevelEditor::GetInstance()->Select(crate);
        Frames(3);
        startX = CrateX();
        startBody = BodyPosition();
    }

    float CrateX() const { return crate->GetComponent<Transform>()->position.x; }

    // The centre of the Transform panel's X field, from the library's keyboard-navigation rectangle of
    // the focused widget (recorded when it is drawn).
    bool LocateTransformX(ImVec2& centre)
    {
        ImGuiWindow* window = ImGui::FindWindowByName("Inspector");
        if (window == nullptr)
        {
            return false;
        }
        fieldId = ImHashStr("###px1", 0, window->GetID("Transform"));
        ImGui::SetFocusID(fieldId, window);
        Frames(1);
        ImGuiContext& g = *ImGui::GetCurrentContext();
        if (g.NavId != fieldId)
        {
            return false;
        }
        centre = ImGui::WindowRectRelToAbs(window, window->NavRectRel[0]).GetCenter();
        return true;
    }

    // Ctrl and a click on the field, as the window reports them: the field becomes a text field.
    void CtrlClickTransformX()
    {
        ImVec2 centre;
        ASSERT_TRUE(LocateTransformX(centre));
        Platform::SetCursorClientPos(static_cast<int>(centre.x), static_cast<int>(centre.y));
        Frames(2);
        Key(Vk::Control, true);
        MouseDownUp(true);
        Frames(1);
        MouseDownUp(false);
        Key(Vk::Control, false);
        Frames(2);
        ASSERT_EQ(ImGui::GetActiveID(), fieldId) << "Ctrl+click made no text field";
    }
    static void MouseDownUp(bool down)
    {
        WndProc(Platform::Message{down ? Platform::MessageType::MouseDown : Platform::MessageType::MouseUp, 0,
                                  0});
        Platform::SetKeyDown(Vk::LButton, down);
    }
    // A key as typed: its key-down with the character it makes, a frame, its key-up, a frame.
    void Type(int virtualKey, char character = 0)
    {
        Key(virtualKey, true);
        if (character != 0)
        {
            WndProc(Platform::Message{Platform::MessageType::Char, character, 0});
        }
        Frames(1);
        Key(virtualKey, false);
        Frames(1);
    }
    void TypeText(const char* text)
    {
        for (const char* c = text; *c != 0; ++c)
        {
            const char upper = (*c >= 'a' && *c <= 'z') ? static_cast<char>(*c - 'a' + 'A') : *c;
            Type(upper, *c);
        }
    }

    // Nothing of the game moved: the level, its loading picture, the player's form, place and test
    // switches, and the pause tablet.
    void ExpectGameUntouched(const char* after)
    {
        EXPECT_EQ(game->level, kCrateLevel) << after;
        EXPECT_TRUE(FadeIdle()) << after << ": a loading picture started";
        EXPECT_EQ(player->formIndex, PlayerForm::Solid) << after;
        EXPECT_FALSE(player->noDeath) << after;
        EXPECT_TRUE(game->debugMode) << after;
        EXPECT_TRUE(ZelLevelEditor::GetInstance()->debugMode) << after;
        EXPECT_FALSE(debugDraw) << after;
        EXPECT_TRUE(TabletClosed()) << after << ": the pause tablet opened";
        EXPECT_EQ(BodyPosition().x, startBody.x) << after << ": the player walked";
    }

    GameObject* crate = nullptr;
    ImGuiID fieldId = 0;
    float startX = 0.0f;
    Vec3 startBody;
};

TEST_F(InspectorKeys, TypedDigitsLettersAndArrowsEditTheFieldOnly)
{
    CtrlClickTransformX();
    Type(Vk::Back);
    Type(Vk::Back);
    Type(Vk::Back);
    Type(Vk::Back);
    TypeText("71");
    Type(Vk::Left);
    Type(Vk::Right);
    TypeText("dsagxyz");
    Type(Vk::F2);
    Type(Vk::F4);
    TypeText("0");
    ExpectGameUntouched("typing into the field");
    Type(Vk::Return);
    EXPECT_EQ(CrateX(), 710.0f) << "the field took the typing";
    Frames(5);
    ExpectGameUntouched("Return in the field");

    // The inspector keeps the keyboard until a click in the level; then keys are the game's again.
    Platform::SetCursorClientPos(100, 600);
    Frames(1);
    MouseDownUp(true);
    Frames(1);
    MouseDownUp(false);
    Frames(2);
    Press('D');
    Frames(2);
    EXPECT_EQ(player->formIndex, PlayerForm::Gas) << "a click in the level gave the keyboard back";
}

TEST_F(InspectorKeys, EscInTheFieldCancelsTheEditAndPausesNothing)
{
    CtrlClickTransformX();
    TypeText("5");
    Type(Vk::Escape);
    EXPECT_EQ(CrateX(), startX) << "Esc kept the edit";
    EXPECT_EQ(ImGui::GetActiveID(), 0u);
    Frames(kAnimationLimit / 4);
    ExpectGameUntouched("Esc in the field");
}

} // namespace
