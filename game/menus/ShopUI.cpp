/*
 * Builds the shop list from the main shop table and handles purchases from it. createShop splits
 * the result in two: the layout root goes to the caller, and the ShopUI node with the logic goes
 * under the parent. The node keeps a raw pointer to the list inside that root, so the root has to
 * live as long as the node is updated. Item ids travel in widget tags: a buy button's tag tells
 * buyClicked what to buy, and a row's tag tells updateScrollViewHaveNums which stock to show.
 */
#include "menus/ShopUI.h"

#include <cstdio>

#include "config/ContentTables.h"
#include "config/PkBlob.h"
#include "fight/GameCtrl.h"
#include "menus/CommonDlg.h"
#include "menus/CommonLayer.h"
#include "menus/MenuWidgets.h"
#include "menus/ShopUIWidgets.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"

using eng::ui::TouchEventType;
using eng::ui::Widget;

namespace {

// Items whose stock the pack does not keep (vitality, coin amounts): their rows show no count.
bool countShown(uint16_t id) {
    // Ids 5 to 8, 11, 12 and 201 to 205 give false; 9 and 10, between them, give true.
    return !((id >= 5 && id <= 8) || id == 11 || id == 12 || (id >= 201 && id <= 205));
}

std::string number(uint32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%u", n);
    return text;
}

}  // namespace

std::shared_ptr<Widget> ShopUI::createShop(eng::Node* parent, CREATE_TYPE type, int kind,
                                           eng::ui::TouchCallback closeHandler) {
    std::shared_ptr<Widget> root = eng::ui::loadLayout(ShopUIWidgets::kLayout);
    if (!root) return nullptr;
    if (kind == 0) root->setPosition({43.f, 40.f});
    MenuWidgets::hide(MenuWidgets::find(root.get(), ShopUIWidgets::kContinue));
    Widget* close = MenuWidgets::find(root.get(), ShopUIWidgets::kClose);
    if (closeHandler) {
        // The button is enabled and made visible here, as bind by itself only makes it touchable.
        MenuWidgets::show(close);
        MenuWidgets::bind(close, std::move(closeHandler));
    } else {
        MenuWidgets::hide(close);
    }
    auto shop = std::make_shared<ShopUI>();
    // If the list is not found, initShop returns early, but the node is still added and the root
    // still returned; the methods that use scrollView then do nothing.
    shop->initShop(root.get(), type, kind);
    shop->setTag(TAG);
    parent->addChild(shop);
    return root;
}

void ShopUI::initShop(Widget* root, CREATE_TYPE type, int kind) {
    shopKind = kind;
    scrollView = MenuWidgets::find<eng::ui::ScrollView>(root, ShopUIWidgets::kList);
    if (!scrollView) return;
    const std::vector<uint16_t>& items = CONFIG::getMainShop();
    const size_t n = items.size();
    // Read once while the rows are built. A later change has to set the buttons touchable itself,
    // after which update corrects their look.
    const bool unlocked = pkBlob->hasFlag(PK_BLOB::teachDone) && type != CREATE_LEVEL_UP_GUIDE;
    float widest = 0.f, heights = 0.f;
    for (size_t i = 0; i < n; ++i) {
        const uint16_t id = items[i];
        const ITEM_CFG* item = CONFIG::getItemCfg(id);
        std::shared_ptr<Widget> row = eng::ui::loadLayout(ShopUIWidgets::kRowLayout);
        if (!item || !row) continue;
        row->setTag(id);
        if (auto* icon = MenuWidgets::find<eng::ui::ImageView>(row.get(), ShopUIWidgets::kIcon))
            icon->loadTexture("ui/" + item->icon + ".png");
        MenuWidgets::setLabel(MenuWidgets::find(row.get(), ShopUIWidgets::kDescription),
                              CONFIG::getItemDes_Without_LineBreak(*item), 0);
        MenuWidgets::setDigits(MenuWidgets::find(row.get(), ShopUIWidgets::kPrice),
                               number(item->coinValue));
        if (Widget* buy = MenuWidgets::find(row.get(), ShopUIWidgets::kBuy)) {
            // The button needs the id as well as the row, because buyClicked receives the button
            // as its sender.
            buy->setTag(id);
            MenuWidgets::bind(buy, [this](Widget* w, TouchEventType t) { buyClicked(w, t); });
            buy->setTouchEnabled(unlocked);
        }
        // The first item at the top; a short list starts one pitch higher.
        const size_t slot = n < 4 ? n - i : n - 1 - i;
        // Heights grow upwards, so the first item gets the largest slot. Six items use slots 5 to
        // 0, the first at y = 385 and the last at 0; three items use slots 3 to 1, at 231, 154 and
        // 77.
        row->setPosition({9.f, kRowPitch * static_cast<float>(slot)});
        widest = std::max(widest, row->getContentSize().width);
        heights += row->getContentSize().height;
        scrollView->addChild(row);
    }
    // Rows and their 4-point gaps: with rows 73 high this is exactly the list's reach.
    scrollView->setInnerContainerSize({widest, heights + 4.f * static_cast<float>(n)});
    // Needs the finished rows, since it finds them among the list's children.
    updateScrollViewHaveNums();
    // Asks the engine to call update on each frame, which the buttons' look depends on.
    scheduleUpdate();
}

void ShopUI::updateScrollViewHaveNums() {
    if (!scrollView) return;
    for (const auto& child : scrollView->getChildren()) {
        auto* row = dynamic_cast<Widget*>(child.get());
        if (!row) continue;
        const auto id = static_cast<uint16_t>(row->getTag());
        const uint32_t owned = pkBlob->getItemNums(id);
        Widget* nums = MenuWidgets::find(row, ShopUIWidgets::kOwned);
        if (!nums) continue;
        // Shown without taking touches, so a drag that starts on it still scrolls the list.
        const bool shown = owned != 0 && countShown(id);
        // Set one by one because MenuWidgets::show would also make the count touchable.
        nums->setEnabled(shown);
        nums->setVisible(shown);
        if (shown) MenuWidgets::setDigits(nums, number(owned));
    }
}

void ShopUI::buyClicked(Widget* sender, TouchEventType type) {
    if (type != TouchEventType::ENDED) return;
    MenuWidgets::playButtonEffect();
    const auto id = static_cast<uint16_t>(sender->getTag());
    // Not enough coins: nothing changes and nothing is said. At the cap nothing is charged.
    const GameCtrl::Purchase bought = GameCtrl::getInstance()->doBuy(id, 1, false);
    if (bought == GameCtrl::Purchase::Full)
        CommonDlg::createDlg(getParent() ? getParent() : this, GameCtrl::fullText(id), 1);
    // Full and every other refusal end here, so the refresh below follows a completed purchase.
    if (bought != GameCtrl::Purchase::Bought) return;
    // The screen's own display is refreshed only if the parent is a CommonLayer; under another
    // node the cast gives null and just the shop's counts are renewed.
    if (auto* screen = dynamic_cast<CommonLayer*>(getParent())) screen->updateUI();
    updateScrollViewHaveNums();
}

void ShopUI::update(float) {
    if (!scrollView) return;
    for (const auto& child : scrollView->getChildren()) {
        auto* row = dynamic_cast<Widget*>(child.get());
        Widget* buy = row ? MenuWidgets::find(row, ShopUIWidgets::kBuy) : nullptr;
        // Compares first, so setBright runs when the two states differ and not on each frame.
        if (buy && buy->isBright() != buy->isTouchEnabled()) buy->setBright(buy->isTouchEnabled());
    }
}
