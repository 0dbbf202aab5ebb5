#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "fight/MenuScreens.h"
#include "menus/CommonLayer.h"

namespace eng {
class Scene;
}

// The adventure layout's stage screen: pages of nine stage cells (three rows of three) with
// locked cells greyed, page arrows, and a start card for an unlocked cell; opened with
// CREATE_ALTERNATE it shows the endless page instead. Back or Escape returns to the hub.
class ModeUI : public CommonLayer {
  public:
    static constexpr unsigned kCellsPerPage = 9;
    static constexpr int Z_START_CARD = 100;

    static std::shared_ptr<eng::Scene> createScene(CREATE_TYPE type);

    explicit ModeUI(CREATE_TYPE type);
    void initUI(CREATE_TYPE type);
    // Titles, numbers and icons of page `p`.
    void initPage(unsigned p);
    void onPrevNextBtnClicked(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void onFightSelect(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void onDungeonFight(eng::ui::Widget* sender, eng::ui::TouchEventType type);
    void back2MainUI();
    void updateUI() override {}

    // The page holding the newest stage.
    static unsigned pageOfProgress(unsigned adventureProgress);

    eng::ui::Widget* selectRoot = nullptr;
    eng::ui::Widget* endlessRoot = nullptr;
    eng::ui::Widget* startPanel = nullptr;
    uint32_t page = 0;
    std::array<eng::ui::Widget*, kCellsPerPage> stageCells{};
    // The stage of the cell whose start card is open; 0 while none is.
    unsigned chosenStage = 0;

  private:
    // Back with the start card shut leads home.
    void backWithoutPopup() override { back2MainUI(); }
    void buildCells(eng::ui::Widget* cellTemplate);
    void bindBackButton(eng::ui::Widget* root);
};
