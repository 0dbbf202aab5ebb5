#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/EventListener.h"
#include "fight/PauseMode.h"
#include "nodes/ColorLayer.h"

namespace eng {
class Armature;
class Scene;
}  // namespace eng
namespace eng::ui {
class Widget;
}

class GameLayer;

// Every modal screen of a fight, pushed over a snapshot of the frozen fight by
// GameCtrl::pause: the pause menu with its resume countdown, the revival screen, the result
// after a won or lost run (rolling figures, coins paid in, rank letter), the skill cut-in and
// the gift dialogs. It ends by popping its scene (the fight runs on) or by replacing the whole
// stack with a menu screen or a new fight.
//
// The screens live in files of their own: PauseMenu.cpp (pause and the shared countdown),
// Revival.cpp, Result.cpp, SkillCutIn.cpp and GiftDialogs.cpp.
class PauseUI : public eng::ColorLayer {
  public:
    static constexpr int TAG_COUNTDOWN_DIAL = 333444;
    static constexpr int TAG_COUNTDOWN_DIGIT = 111222;

    // The screen of `mode` over the fight whose play field is `gameLayer` (may be null); null
    // when the screen cannot be built.
    static std::shared_ptr<PauseUI> create(int mode, GameLayer* gameLayer);
    virtual bool initWithMode(int mode, GameLayer* gameLayer);
    virtual void updateUI() {}

    int getMode() const { return mode; }
    // A widget of the loaded layout by name, null when there is none.
    eng::ui::Widget* findWidget(const std::string& name) const;
    // A widget the screen's layout should have: one that is not there is logged, once per
    // name, and the screen goes on without it.
    eng::ui::Widget* layoutWidget(const std::string& name) const;
    // Presses a button of the screen as a finger lifted on it does; false when the screen has
    // no such button or it does not take touches now.
    bool press(const std::string& name);
    // What Enter presses: revive, continue, next or try again, accept; null on the skill
    // cut-in. Never a button that ends the run.
    eng::ui::Widget* mainButton() const;

    // The countdown of the pause menu and the revival screen: shows digit n and, `countdown`
    // seconds later, goes on with n - 1; at 0 the screen finishes. `previous` is the digit
    // timer of the step before (null for the first).
    void countDown(eng::Node* previous, int n);
    // Revival with one revival item from the pack; false (nothing changed) without one.
    bool fruitRelive();
    // Rolling figures of the result, every 0.05 s for 3 s; then the rank letter.
    void scrollNumber(float dt);
    void showRank(GameLayer* layer);
    // The rank letter shown ("B", "A" or "S"), empty until the figures have rolled.
    const std::string& getRankLetter() const { return rankLetter; }

    int mode = PAUSE_NONE;
    eng::ui::Widget* reviveRoot = nullptr;
    eng::ui::Widget* pauseRoot = nullptr;
    eng::ui::Widget* resultRoot = nullptr;
    eng::ui::Widget* giftRoot = nullptr;
    uint32_t scoreRun = 0, scoreKills = 0, scoreDamage = 0, coinsEarned = 0;
    float scrollTime = 0.f, scrollDuration = 3.f;

  private:
    using Handler = std::function<void()>;

    // PauseUI.cpp: loading layouts and binding their buttons.
    eng::ui::Widget* loadLayout(const char* file, int z = 0);
    // Binds a button of a screen layout: the handler runs on touch ended, after the revival and
    // pause layouts are put away, the widget is made untouchable (unless `staysTouchable`)
    // and the button sound plays.
    void bindScreenButton(const char* name, Handler handler, bool staysTouchable = false);
    // Binds a gift dialog button: the button sound, then the handler.
    void bindDialogButton(const char* name, Handler handler);
    void hideScreenLayouts();
    // Back to the fight, which runs on.
    void resumeFight();
    // Leaves the fight for `next`, with the result screens' transition.
    void leaveFight(std::shared_ptr<eng::Scene> next);
    void onKey(eng::KeyCode key);

    // PauseMenu.cpp
    void initPauseMenu();
    void countdownEnded();
    // Revival.cpp
    void initRevival();
    void giveUpRevival();
    // Result.cpp
    void initResult(bool won);
    void addTeachMask();
    void onNext();
    // SkillCutIn.cpp
    void initSkillCutIn();
    void texieEnd();
    void lufyAtkEnd(const std::string& movement);
    // GiftDialogs.cpp
    void initTeachGift();
    void initRunGift();
    void layoutGiftDialog();

    GameLayer* gameLayer = nullptr;
    bool won = false;
    bool leaving = false;  // a button has already ended the screen
    std::string rankLetter;
    bool rankGlowAdded = false;
    eng::Armature* heroCopy = nullptr;
    std::string defaultButton;  // what Enter or Space presses on the desktop
    std::shared_ptr<eng::EventListenerKeyboard> keyListener;
};
