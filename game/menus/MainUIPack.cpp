// The pack grid of the hub (what the player owns, one more bought with a tap) and the panel
// of the daily task with its prize.
#include <algorithm>
#include <string>

#include "config/ContentTables.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "config/Tasks.h"
#include "fight/GameCtrl.h"
#include "menus/CommonDlg.h"
#include "menus/MainUI.h"
#include "menus/MainUIWidgets.h"
#include "menus/MenuPictures.h"
#include "menus/MenuWidgets.h"
#include "ui/LoadingBar.h"
#include "ui/TextAtlas.h"

using namespace MenuWidgets;

namespace names = MainUIWidgets;

namespace {

constexpr int kCellsPerRow = 4;
constexpr float kGridX = 136.f, kGridTop = 400.f, kGridY = 87.f;
constexpr float kInfoWindowY = 34.f;
// From this many prizes in a day, the task panel shows closing texts in place of the task.
constexpr unsigned kPrizesPerDay = 3;

// Kinds the pack does not keep (vitality, coin amounts): no count is shown for them.
bool countShown(uint16_t id) {
    // Both ends of the ranges count: 8 is hidden, while 9 and 10 are shown.
    return !((id >= 5 && id <= 8) || id == 11 || id == 12 || (id >= 201 && id <= 205));
}

// An owned count in red digits when none is owned, blue otherwise.
void setCount(Widget* atlas, uint32_t count) {
    if (auto* digits = dynamic_cast<eng::ui::TextAtlas*>(atlas))
        digits->setProperty(std::to_string(count),
                            count == 0 ? "ui/numeric_R.png" : "ui/numeric_B.png", 20, 28, '0');
}

std::string iconOf(const ITEM_CFG& item) {
    return "ui/" + item.icon + ".png";
}

// Breaks are dropped without a space in their place, so "a\nb" becomes "ab". The text is taken by
// value, which leaves the item table unchanged.
std::string withoutLineBreaks(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

void centredLabel(Widget* label, const std::string& text) {
    setLabel(label, text);
    centreInParent(label);
}

}  // namespace

void MainUI::initPackUI() {
    if (!packRoot) return;
    MenuWidgets::bind(packRoot, names::kPackClose, handler(&MainUI::shopCloseClicked));
    if (Widget* placeholder = find(packRoot, names::kPackPlaceholder))
        placeholder->setVisible(false);
    Widget* model = find(packRoot, names::kPackCell);
    if (!model) return;
    const std::vector<uint16_t>& ids = CONFIG::getMainShop();
    const eng::Size cell = model->getContentSize();
    for (size_t i = 0; i < ids.size(); ++i) {
        const ITEM_CFG* item = CONFIG::getItemCfg(ids[i]);
        if (!item) continue;
        auto copy = model->clone();
        copy->setTag(ids[i]);
        MenuPictures::setPicture(find(copy.get(), names::kPackCellIcon), iconOf(*item));
        centredLabel(find(copy.get(), names::kPackCellDescription),
                     item->desc.empty() ? item->name : item->desc);
        centredLabel(find(copy.get(), names::kPackCellName), item->name);
        const auto col = static_cast<float>(i % kCellsPerRow);
        const auto row = static_cast<float>(i / kCellsPerRow);
        copy->setPosition({col * cell.width + kGridX, kGridTop - (row * cell.height + kGridY)});
        MenuWidgets::bind(copy.get(), handler(&MainUI::shopCloseClicked));
        packRoot->addChild(copy);
    }
    model->setVisible(false);
    updatePackUINums();
}

void MainUI::updatePackUINums() {
    if (!packRoot) return;
    for (const auto& child : packRoot->getChildren()) {
        auto* cell = dynamic_cast<Widget*>(child.get());
        if (!cell || cell->getTag() == -1 || cell->getName() != names::kPackCell) continue;
        const auto id = static_cast<uint16_t>(cell->getTag());
        Widget* count = find(cell, names::kPackCellCount);
        setCount(count, pkBlob->getItemNums(id));
        if (count) count->setVisible(countShown(id));
    }
    setDigits(find(packRoot, names::kPackCoins), std::to_string(pkBlob->coins));
}

void MainUI::shopClicked(Widget*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    updatePackUINums();
    show(packRoot);
    hide(find(packRoot, names::kPackDetail));
}

void MainUI::shopCloseClicked(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    const std::string& name = sender->getName();
    if (name == names::kPackClose) {
        hide(packRoot);
    } else if (name == names::kPackCell || name == names::kPackDetailBuy) {
        const auto id = static_cast<uint16_t>(sender->getTag());
        // Silent when the coins do not cover it; at the cap nothing is charged.
        const GameCtrl::Purchase bought = GameCtrl::getInstance()->doBuy(id, 1, false);
        if (bought == GameCtrl::Purchase::Full)
            CommonDlg::createDlg(this, GameCtrl::fullText(id), 1);
        if (bought != GameCtrl::Purchase::Bought) return;
        setMainUICoinText();
        initPackInfoWin(id);
        updatePackUINums();
        refreshShopCounts();
        // The window says what the tap bought, and offers another.
        show(find(packRoot, names::kPackDetail));
    } else if (name == names::kPackDetailClose) {
        hide(find(packRoot, names::kPackDetail));
    }
}

void MainUI::initPackInfoWin(uint16_t id) {
    Widget* window = find(packRoot, names::kPackDetail);
    const ITEM_CFG* item = CONFIG::getItemCfg(id);
    if (!window || !item) return;
    MenuWidgets::bind(window, names::kPackDetailClose, handler(&MainUI::shopCloseClicked));
    window->setPositionY(kInfoWindowY);
    MenuPictures::setPicture(find(window, names::kPackDetailIcon), iconOf(*item));
    if (Widget* buy =
            MenuWidgets::bind(window, names::kPackDetailBuy, handler(&MainUI::shopCloseClicked)))
        buy->setTag(id);
    MenuPictures::setPicture(find(window, names::kPackDetailCoin), "ui/coin.png");
    setDigits(find(window, names::kPackDetailPrice), std::to_string(item->coinValue));
    Widget* owned = find(window, names::kPackDetailOwned);
    setCount(owned, pkBlob->getItemNums(id));
    if (countShown(id))
        show(owned);
    else
        hide(owned);
    setLabel(find(window, names::kPackDetailName), CONFIG::msgText(50) + ": " + item->name);
    outline(find(window, names::kPackDetailCaption));
    setLabel(find(window, names::kPackDetailDescription),
             CONFIG::msgText(52) + ": " +
                 withoutLineBreaks(item->desc.empty() ? item->name : item->desc));
}

void MainUI::taskClicked(Widget*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    // The panel is filled afresh on each opening, as progress and the day's prizes may have moved
    // on.
    initTaskUI();
    show(taskRoot);
}

void MainUI::initTaskUI() {
    MenuWidgets::bind(taskRoot, names::kTaskClose, handler(&MainUI::taskWinClicked));
    MenuWidgets::bind(taskRoot, names::kTaskClaim, handler(&MainUI::taskWinClicked));
    for (const char* caption : names::kTaskCaptions) outline(find(taskRoot, caption));
    const TASK_CFG& task = CONFIG::getTaskCfg(pkBlob->taskId);
    MenuPictures::setPicture(find(taskRoot, names::kTaskPrizePicture), CONFIG::canGetTaskPrize()
                                                                           ? "ui/txt_receive.png"
                                                                           : "ui/txt_submit.png");
    auto* bar = find<eng::ui::LoadingBar>(taskRoot, names::kTaskProgress);
    if (pkBlob->taskPrizesToday < kPrizesPerDay) {
        centredLabel(find(taskRoot, names::kTaskDescription), CONFIG::getCurTaskDesc());
        if (const ITEM_CFG* prize = CONFIG::getItemCfg(task.prizeId)) {
            std::string text = prize->name;
            if (task.prizeNum > 1) text += " X " + std::to_string(task.prizeNum);
            centredLabel(find(taskRoot, names::kTaskProgressText), text);
        }
        // A task without a target counts as done rather than dividing by zero.
        const uint32_t done = std::min<uint32_t>(pkBlob->taskProgress, task.count);
        const int percent = task.count ? static_cast<int>(done * 100ull / task.count) : 100;
        if (bar) bar->setPercent(static_cast<float>(percent));
    } else {
        centredLabel(find(taskRoot, names::kTaskDescription), CONFIG::msgText(44));
        centredLabel(find(taskRoot, names::kTaskProgressText), CONFIG::msgText(43));
        if (bar) bar->setPercent(0.f);
    }
}

void MainUI::taskWinClicked(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    if (sender->getName() == names::kTaskClaim && GameCtrl::getInstance()->getTaskPrize()) {
        CONFIG::savePkBlob();
        if (Widget* badge = find(mainRoot, names::kTaskBadge)) badge->setVisible(false);
        refreshShopCounts();
    }
    hide(taskRoot);
}
