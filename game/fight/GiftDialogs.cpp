// The gift dialogs: the tutorial's two vitality gifts (each once over the player's whole
// history) and the in-run gifts offered at one and two thirds of a stage.
#include <algorithm>

#include "config/GameCfg.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "fight/GameCtrl.h"
#include "fight/GiftWidgets.h"
#include "fight/PauseUI.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

// doBuy takes one of these first to pick what is granted; the amount is its second argument.
constexpr uint16_t kVitality = 5;
constexpr uint16_t kRushItem = 3;
constexpr uint32_t kCoinGift = 100;

// A null widget, or one that is not a Text, fails the cast and is left alone, so callers can pass
// a layoutWidget result unchecked.
void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Text*>(widget)) label->setString(text);
}

void showOnly(PauseUI& ui, std::initializer_list<const char*> shown,
              std::initializer_list<const char*> hidden) {
    for (const char* name : shown)
        if (eng::ui::Widget* w = ui.layoutWidget(name)) w->setVisible(true);
    for (const char* name : hidden)
        if (eng::ui::Widget* w = ui.layoutWidget(name)) w->setVisible(false);
}

}  // namespace

// The mode picks the first or second gift and app_type the full or small one. PAUSE_TEACH_GIFT_2
// with app_type 1 gives title 93, text 90 and 5 vitality; with another app_type, title 103, text
// 101 and 1 vitality.
void PauseUI::initTeachGift() {
    const bool first = mode == PAUSE_TEACH_GIFT_1;
    const bool fullGift = cfg->app_type == 1;
    giftRoot =
        loadLayout(fullGift ? GiftWidgets::kFullTeachLayout : GiftWidgets::kSmallTeachLayout, 100);
    layoutGiftDialog();
    if (fullGift) {
        setText(layoutWidget(GiftWidgets::kTitle), CONFIG::msgText(first ? 92 : 93));
        setText(layoutWidget(GiftWidgets::kText), CONFIG::msgText(90));
        showOnly(*this, {GiftWidgets::kVitalityPicture},
                 {GiftWidgets::kFrame, GiftWidgets::kTeachExtraPicture});
    } else {
        setText(layoutWidget(GiftWidgets::kTitle), CONFIG::msgText(first ? 102 : 103));
        setText(layoutWidget(GiftWidgets::kText), CONFIG::msgText(101));
        showOnly(*this, {GiftWidgets::kVitalityPicture},
                 {GiftWidgets::kTeachExtraPicture, GiftWidgets::kTeachSecondExtraPicture,
                  GiftWidgets::kFrame});
    }
    // Take and close share this handler, so closing the dialog grants the gift too. When the flag
    // is already set nothing is granted, but the fight still resumes.
    auto take = [this, first, fullGift] {
        const PK_BLOB::Gift flag = first ? PK_BLOB::vitGift1Taken : PK_BLOB::vitGift2Taken;
        if (!pkBlob->hasGift(flag)) {
            // The flag is set before the grant saves the record, so the file never holds the
            // vitality without the mark that it was given.
            pkBlob->setGift(flag, true);
            GameCtrl::getInstance()->doBuy(kVitality, fullGift ? 5 : 1, true);
        }
        resumeFight();
    };
    bindDialogButton(GiftWidgets::kTake, take);
    bindDialogButton(GiftWidgets::kClose, take);
    defaultButton = GiftWidgets::kTake;
}

void PauseUI::initRunGift() {
    giftRoot = loadLayout(GiftWidgets::kRunLayout, 100);
    layoutGiftDialog();
    // initWithMode comes here for the three in-run modes alone, so what is neither vitality nor
    // coins is the item.
    const unsigned offer = mode == PAUSE_GIFT_VIT ? 124 : mode == PAUSE_GIFT_COIN ? 125 : 126;
    setText(layoutWidget(GiftWidgets::kTitle), CONFIG::msgText(120));
    setText(layoutWidget(GiftWidgets::kText), CONFIG::msgText(121) + CONFIG::msgText(offer));
    // Indexes kRunPictures, so the numbers must keep to its order: vitality, coins, item.
    const int shown = mode == PAUSE_GIFT_VIT ? 0 : mode == PAUSE_GIFT_COIN ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        if (eng::ui::Widget* w = layoutWidget(GiftWidgets::kRunPictures[i]))
            w->setVisible(i == shown);

    bindDialogButton(GiftWidgets::kTake, [this] {
        GameCtrl* ctrl = GameCtrl::getInstance();
        if (mode == PAUSE_GIFT_VIT) {
            ctrl->doBuy(kVitality, 1, true);
        } else if (mode == PAUSE_GIFT_COIN) {
            // The sum is made in 64 bits so it cannot wrap before the cap is applied; with room
            // for 30 coins below MAX_COINS the gift adds just 30.
            pkBlob->coins =
                std::min<uint64_t>(uint64_t(pkBlob->coins) + kCoinGift, GameCtrl::MAX_COINS);
        } else {
            ctrl->doBuy(kRushItem, 1, true);
        }
        resumeFight();
    });
    // Closing gives nothing here, unlike in the tutorial dialog.
    bindDialogButton(GiftWidgets::kClose, [this] { resumeFight(); });
    defaultButton = GiftWidgets::kTake;
}

// Runs once per loaded layout, after giftRoot is set: layoutWidget searches that root, and another
// run would shift the texts a further 10 points left.
void PauseUI::layoutGiftDialog() {
    if (!giftRoot) return;
    giftRoot->setEnabled(true);
    giftRoot->setVisible(true);
    giftRoot->setTouchEnabled(true);
    const std::pair<const char*, eng::Size> texts[] = {{GiftWidgets::kTitle, {376.f, 150.f}},
                                                       {GiftWidgets::kText, {376.f, 70.f}}};
    for (const auto& [name, box] : texts) {
        eng::ui::Widget* w = layoutWidget(name);
        if (!w) continue;
        w->setPositionX(w->getPositionX() - 10.f);
        // Size adaptation goes off before the box is set, so the box and not the text decides the
        // widget's size.
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(box);
    }
}
