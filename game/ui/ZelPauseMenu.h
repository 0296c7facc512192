#pragma once
#include "engine/core/IObject.h"
#include <array>

namespace KestrelEngine
{
class Button;
class GameObject;
} // namespace KestrelEngine

// The in-game tablet: an animated panel over the level showing one page (pause, help, death message,
// clear message or a confirmation) with its buttons, then closing with its own animation. Physics stands
// still from opening until the close animation ends.
class ZelPauseMenu : public KestrelEngine::IObject
{
public:
    enum ButtonIndex
    {
        QuitButton = 0,
        ResumeButton = 1,
        RestartButton = 2,
        HelpButton = 3,
        HomeButton = 4,
        YesButton = 5,
        NoButton = 6,
        ButtonCount = 7
    };
    enum Page
    {
        PausePage = 0,
        HelpPage = 1,
        DeathPage = 2,
        ClearPage = 3,
        ConfirmPage = 4
    };

    // Builds every object and button, all hidden.
    void Build();
    // Per frame: shows the page once opened, ends the close, runs the buttons and their sounds.
    void Update();
    // Starts the close animation when the tablet is fully open; resetButtons clears their flags.
    void Close(bool resetButtons);
    // Opening, open or closing: the tablet covers the level.
    bool IsUp() const;
    // Hides the page contents and rewinds their animations; alsoOpen does the same to the open
    // animation.
    void HideObjects(bool alsoOpen);
    // The confirmation panel with Yes and No.
    void ShowConfirmation();
    // Hides the confirmation panel with Yes and No.
    void HideConfirmation();
    // Clears the pressed, clicked and hovered flags of every button.
    void ResetButtons();

    KestrelEngine::GameObject* openAnim = nullptr;
    KestrelEngine::GameObject* closeAnim = nullptr;
    KestrelEngine::GameObject* pausedHeader = nullptr;
    KestrelEngine::GameObject* confirmPanel = nullptr;
    KestrelEngine::GameObject* backdrop = nullptr;
    std::array<KestrelEngine::Button*, ButtonCount> buttons{};
    int page = PausePage;
    KestrelEngine::GameObject* deathMessage = nullptr;
    KestrelEngine::GameObject* howToPlayHeader = nullptr;
    KestrelEngine::GameObject* howToPlayPicture = nullptr;
    KestrelEngine::GameObject* clearMessage = nullptr;
    // The confirmation is for a restart, not for quitting.
    bool restartPending = false;

private:
    void ShowPage();
    // Runs the shown buttons and plays the click and hover sounds.
    void UpdateButtons();
    void HandleClicks();
    // Hides the page contents; a different page also clears the buttons.
    void GoToPage(int next);
    static bool InMenuLevel();
};
