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
#include "menus/MenuPictures.h"
#include "menus/MenuWidgets.h"
#include "ui/LoadingBar.h"
#include "ui/TextAtlas.h"

using namespace MenuWidgets;

namespace {

constexpr const char* kCellName = "ImageView_5379";
constexpr int kCellsPerRow = 4;
constexpr float kGridX = 136.f, kGridTop = 400.f, kGridY = 87.f;
constexpr float kInfoWindowY = 34.f;
constexpr unsigned kPrizesPerDay = 3;

// Kinds the pack does not keep (vitality, coin amounts): no count is shown for them.
bool countShown(uint16_t id) {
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
    MenuWidgets::bind(packRoot, "ImageView_5384", handler(&MainUI::shopCloseClicked));
    if (Widget* placeholder = find(packRoot, "ImageView_5441")) placeholder->setVisible(false);
    Widget* model = find(packRoot, kCellName);
    if (!model) return;
    const std::vector<uint16_t>& ids = CONFIG::getMainShop();
    const eng::Size cell = model->getContentSize();
    for (size_t i = 0; i < ids.size(); ++i) {
        const ITEM_CFG* item = CONFIG::getItemCfg(ids[i]);
        if (!item) continue;
        auto copy = model->clone();
        copy->setTag(ids[i]);
        MenuPictures::setPicture(find(copy.get(), "ImageView_5381"), iconOf(*item));
        centredLabel(find(copy.get(), "Label_5398"), item->desc.empty() ? item->name : item->desc);
        centredLabel(find(copy.get(), "Label_5391"), item->name);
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
        if (!cell || cell->getTag() == -1 || cell->getName() != kCellName) continue;
        const auto id = static_cast<uint16_t>(cell->getTag());
        Widget* count = find(cell, "LabelAtlas_5397");
        setCount(count, pkBlob->getItemNums(id));
        if (count) count->setVisible(countShown(id));
    }
    setDigits(find(packRoot, "LabelAtlas_5401"), std::to_string(pkBlob->coins));
}

void MainUI::shopClicked(Widget*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    updatePackUINums();
    show(packRoot);
    hide(find(packRoot, "Panel_5402"));
}

void MainUI::shopCloseClicked(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    const std::string& name = sender->getName();
    if (name == "ImageView_5384") {
        hide(packRoot);
    } else if (name == kCellName || name == "ImageView_5419") {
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
        show(find(packRoot, "Panel_5402"));
    } else if (name == "ImageView_5404") {
        hide(find(packRoot, "Panel_5402"));
    }
}

void MainUI::initPackInfoWin(uint16_t id) {
    Widget* window = find(packRoot, "Panel_5402");
    const ITEM_CFG* item = CONFIG::getItemCfg(id);
    if (!window || !item) return;
    MenuWidgets::bind(window, "ImageView_5404", handler(&MainUI::shopCloseClicked));
    window->setPositionY(kInfoWindowY);
    MenuPictures::setPicture(find(window, "ImageView_5408"), iconOf(*item));
    if (Widget* buy =
            MenuWidgets::bind(window, "ImageView_5419", handler(&MainUI::shopCloseClicked)))
        buy->setTag(id);
    MenuPictures::setPicture(find(window, "ImageView_5410"), "ui/coin.png");
    setDigits(find(window, "LabelAtlas_5411"), std::to_string(item->coinValue));
    Widget* owned = find(window, "LabelAtlas_5416");
    setCount(owned, pkBlob->getItemNums(id));
    if (countShown(id))
        show(owned);
    else
        hide(owned);
    setLabel(find(window, "Label_5413"), CONFIG::msgText(50) + ": " + item->name);
    outline(find(window, "Label_5415"));
    setLabel(find(window, "Label_5418"),
             CONFIG::msgText(52) + ": " +
                 withoutLineBreaks(item->desc.empty() ? item->name : item->desc));
}

void MainUI::taskClicked(Widget*, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    initTaskUI();
    show(taskRoot);
}

void MainUI::initTaskUI() {
    MenuWidgets::bind(taskRoot, "ImageView_5956", handler(&MainUI::taskWinClicked));
    MenuWidgets::bind(taskRoot, "ImageView_5968", handler(&MainUI::taskWinClicked));
    for (const char* caption : {"Label_5967", "Label_5969", "Label_5970"})
        outline(find(taskRoot, caption));
    const TASK_CFG& task = CONFIG::getTaskCfg(pkBlob->taskId);
    MenuPictures::setPicture(find(taskRoot, "ImageView_5973"), CONFIG::canGetTaskPrize()
                                                                   ? "ui/txt_receive.png"
                                                                   : "ui/txt_submit.png");
    auto* bar = find<eng::ui::LoadingBar>(taskRoot, "LoadingBar_5965");
    if (pkBlob->taskPrizesToday < kPrizesPerDay) {
        centredLabel(find(taskRoot, "Label_5971"), CONFIG::getCurTaskDesc());
        if (const ITEM_CFG* prize = CONFIG::getItemCfg(task.prizeId)) {
            std::string text = prize->name;
            if (task.prizeNum > 1) text += " X " + std::to_string(task.prizeNum);
            centredLabel(find(taskRoot, "Label_5972"), text);
        }
        // A task without a target counts as done rather than dividing by zero.
        const uint32_t done = std::min<uint32_t>(pkBlob->taskProgress, task.count);
        const int percent = task.count ? static_cast<int>(done * 100ull / task.count) : 100;
        if (bar) bar->setPercent(static_cast<float>(percent));
    } else {
        centredLabel(find(taskRoot, "Label_5971"), CONFIG::msgText(44));
        centredLabel(find(taskRoot, "Label_5972"), CONFIG::msgText(43));
        if (bar) bar->setPercent(0.f);
    }
}

void MainUI::taskWinClicked(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    playButtonEffect();
    if (sender->getName() == "ImageView_5968" && GameCtrl::getInstance()->getTaskPrize()) {
        CONFIG::savePkBlob();
        if (Widget* badge = find(mainRoot, "ImageView_6678")) badge->setVisible(false);
        refreshShopCounts();
    }
    hide(taskRoot);
}
