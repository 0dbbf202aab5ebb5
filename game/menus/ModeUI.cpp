/*
 * Runs the stage selection: nine cells are built once and refilled for the page in view, and a
 * start card turns the chosen cell into a fight. The constructor works out the page from the saved
 * progress before initUI draws it. A tap passes through onFightSelect, which records chosenStage
 * and opens the card, and then onDungeonFight, which checks the stage and the vitality, takes one
 * point and replaces the scene. The raw widget pointers do not own anything; the node tree keeps
 * the widgets alive.
 */
#include "menus/ModeUI.h"

#include <cstdio>
#include <string>

#include "config/ContentTables.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "config/Sound.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/GameCtrl.h"
#include "menus/CommonDlg.h"
#include "menus/MenuPictures.h"
#include "menus/MenuWidgets.h"
#include "menus/ModeUIWidgets.h"
#include "menus/ScreenSwitch.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

namespace names = ModeUIWidgets;

namespace {

// The format must take exactly one unsigned value. The longest one used here, the icon path, needs
// 25 bytes with a ten-digit number and its terminator, so 32 are enough; longer text would be cut.
std::string formatted(const char* format, unsigned n) {
    char text[32];
    std::snprintf(text, sizeof text, format, n);
    return text;
}

std::string textOf(Widget* root, const std::string& name) {
    auto* label = MenuWidgets::find<eng::ui::Text>(root, name);
    return label ? label->getString() : std::string();
}

}  // namespace

std::shared_ptr<eng::Scene> ModeUI::createScene(CREATE_TYPE type) {
    auto scene = eng::Scene::create();
    scene->addChild(std::make_shared<ModeUI>(type));
    return scene;
}

unsigned ModeUI::pageOfProgress(unsigned adventureProgress) {
    // Progress 0 (only the training stage won) shows the first page too.
    return adventureProgress == 0 ? 0u : (adventureProgress - 1) / kCellsPerPage;
}

ModeUI::ModeUI(CREATE_TYPE type) {
    CONFIG::playMusic("music/sail.mp3");
    initCommonUI(true, false);
    // Has to precede initUI, which fills the cells for this page.
    page = pageOfProgress(pkBlob->adventureProgress);
    initUI(type);
}

void ModeUI::initUI(CREATE_TYPE type) {
    // Any type but CREATE_NORMAL gets the endless page. selectRoot, startPanel and the cells then
    // stay null.
    if (type != CREATE_NORMAL) {
        auto endless = eng::ui::loadLayout(names::kEndlessLayout);
        if (!endless) return;
        endlessRoot = endless.get();
        addChild(endless);
        bindBackButton(endlessRoot);
        return;
    }
    auto select = eng::ui::loadLayout(names::kSelectLayout);
    if (!select) return;
    selectRoot = select.get();
    auto pageTurn = [this](Widget* w, TouchEventType t) { onPrevNextBtnClicked(w, t); };
    MenuWidgets::bind(selectRoot, names::kPreviousPage, pageTurn);
    MenuWidgets::bind(selectRoot, names::kNextPage, pageTurn);
    Widget* cellTemplate =
        MenuWidgets::bind(selectRoot, names::kCellTemplate,
                          [this](Widget* w, TouchEventType t) { onFightSelect(w, t); });
    bindBackButton(selectRoot);
    addChild(select);
    // Cells must exist before initPage, which skips null entries and would otherwise draw nothing.
    buildCells(cellTemplate);
    initPage(page);

    auto start = eng::ui::loadLayout(names::kStartLayout);
    if (!start) return;
    startPanel = start.get();
    // The card is loaded in advance and kept disabled, thus undrawn, until onFightSelect enables
    // it.
    startPanel->setEnabled(false);
    auto card = [this](Widget* w, TouchEventType t) { onDungeonFight(w, t); };
    MenuWidgets::bind(startPanel, names::kStartFight, card);
    MenuWidgets::bind(startPanel, names::kStartClose, card);
    addBackClosable(startPanel, MenuWidgets::find(startPanel, names::kStartClose));
    addChild(start, Z_START_CARD);
}

void ModeUI::bindBackButton(Widget* root) {
    // Touch screens without a Back key need a way home too.
    MenuWidgets::bind(root, names::kBack, [this](Widget*, TouchEventType t) {
        if (t == TouchEventType::ENDED) back2MainUI();
    });
}

void ModeUI::buildCells(Widget* cellTemplate) {
    // Without a template the cell array stays null and the page shows no stages.
    if (!cellTemplate || !cellTemplate->getParent()) return;
    const eng::Size size = cellTemplate->getContentSize();
    const eng::Vec2 origin = cellTemplate->getPosition();
    eng::Node* parent = cellTemplate->getParent();
    for (unsigned i = 0; i < kCellsPerPage; ++i) {
        std::shared_ptr<Widget> cell = cellTemplate->clone();
        // Column is i % 3 and row i / 3, with y falling row by row. For a cell of 100 by 80, i = 5
        // is column 2, row 1: 214 to the right of the template's origin and 82 below it.
        cell->setPosition({origin.x + 6.f + (size.width + 4.f) * float(i % 3),
                           origin.y - (size.height + 2.f) * float(i / 3)});
        MenuWidgets::bind(cell.get(), [this](Widget* w, TouchEventType t) { onFightSelect(w, t); });
        parent->addChild(cell);
        stageCells[i] = cell.get();
    }
    // Last, because the loop clones the template and removal may destroy it; the pointer must not
    // be used after this.
    cellTemplate->removeFromParent();
}

void ModeUI::initPage(unsigned p) {
    const unsigned progress = pkBlob->adventureProgress;
    for (unsigned i = 0; i < kCellsPerPage; ++i) {
        Widget* cell = stageCells[i];
        if (!cell) continue;
        // The overall stage number, while the title restarts on each page: the first cell of page
        // 1 reads STAGE 01 with number 10.
        const unsigned n = kCellsPerPage * p + i + 1;
        MenuWidgets::setLabel(MenuWidgets::find(cell, names::kCellTitle),
                              formatted("STAGE %02u", i + 1), 0);
        MenuWidgets::setLabel(MenuWidgets::find(cell, names::kCellNumber), formatted("%u", n), 2);
        // Stores the place on the page, not the stage; onFightSelect adds the page to it.
        cell->setTag(int(i));
        const bool locked = n > progress;
        MenuPictures::setPicture(
            MenuWidgets::find(cell, names::kCellPicture),
            locked ? "ui/icon_locked.png" : formatted("ui/icon_w_%02u.png", n));
        // Cells are reused from page to page, so an unlocked cell loses the grey of a locked
        // one shown before.
        cell->setGrey(locked);
    }
}

void ModeUI::onPrevNextBtnClicked(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MenuWidgets::playButtonEffect();
    if (sender->getName() == names::kPreviousPage) {
        // Stops before the decrement, as page is unsigned and would wrap below zero.
        if (page == 0) {
            CommonDlg::createDlg(this, CONFIG::msgText(10001), 1);
            return;
        }
        initPage(--page);
    } else if (sender->getName() == names::kNextPage) {
        // With progress 12 the last page is 1, so stages 10 to 18 can be viewed but none beyond.
        if (page >= pageOfProgress(pkBlob->adventureProgress)) {
            CommonDlg::createDlg(this, CONFIG::msgText(10002), 1);
            return;
        }
        initPage(++page);
    }
}

void ModeUI::onFightSelect(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED || !startPanel) return;
    // Reverses the numbering of initPage: page 1 and tag 2 give 9 + 1 + 2 = 12.
    const unsigned stage = kCellsPerPage * page + 1 + unsigned(sender->getTag());
    if (stage > pkBlob->adventureProgress) return;  // a locked cell
    MenuWidgets::playButtonEffect();
    chosenStage = stage;
    startPanel->setEnabled(true);
    // Picture, title and number are copied from the tapped cell, so the card repeats what initPage
    // last wrote there.
    MenuPictures::setPicture(
        MenuWidgets::find(startPanel, names::kStartPicture),
        MenuPictures::pictureOf(MenuWidgets::find(sender, names::kCellPicture)));
    MenuWidgets::setLabel(MenuWidgets::find(startPanel, names::kStartTitle),
                          textOf(sender, names::kCellTitle), 0);
    MenuWidgets::setLabel(MenuWidgets::find(startPanel, names::kStartNumber),
                          textOf(sender, names::kCellNumber), 3);
}

void ModeUI::onDungeonFight(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MenuWidgets::playButtonEffect();
    if (sender->getName() == names::kStartClose) {
        startPanel->setEnabled(false);
        // Zero makes the fight branch below return at once.
        chosenStage = 0;
        return;
    }
    if (sender->getName() != names::kStartFight || chosenStage == 0) return;
    // Pages run on past the last stage when the progress does; such a cell starts nothing.
    if (!CONFIG::getDungeonCfg(chosenStage)) {
        CommonDlg::createDlg(this, CONFIG::msgText(5), 1);
        return;
    }
    // The start button sets sail like the chart's fight button: one vitality point a voyage.
    if (pkBlob->vitality == 0) {
        CommonDlg::createDlg(this, CONFIG::msgText(3), 1);
        return;
    }
    // Turned off only once the checks have passed, so a refused start can be tried again, while a
    // second tap during the change of scene does not take another point.
    sender->setTouchEnabled(false);
    // The check above guarantees at least 1; at 0 the cast would wrap to 65535.
    pkBlob->vitality = static_cast<uint16_t>(pkBlob->vitality - 1);
    eng::Director::getInstance().replaceScene(
        GameCtrl::getInstance()->createFightScene(chosenStage));
}

void ModeUI::back2MainUI() {
    MenuWidgets::playButtonEffect();
    ScreenSwitch::backToMainUI();
}
