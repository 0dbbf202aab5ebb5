#pragma once

// The modal screens of a fight, the argument of GameCtrl::pause and PauseUI::create.
enum PAUSE_MODE : int {
    PAUSE_NONE = 0,
    PAUSE_REVIVE = 1,  // the hero died with a revival left
    PAUSE_MENU = 2,    // the pause button
    PAUSE_WIN = 3,     // the stage is won
    PAUSE_LOSE = 4,    // the hero died with no revival left
    PAUSE_SKILL = 7,   // the skill cut-in
    PAUSE_TEACH_GIFT_1 = 8,
    PAUSE_TEACH_GIFT_2 = 9,
    PAUSE_GIFT_VIT = 15,  // the in-run gifts at one and two thirds of the stage
    PAUSE_GIFT_COIN = 16,
    PAUSE_GIFT_ITEM = 17,
};
