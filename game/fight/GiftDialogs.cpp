// The gift dialogs: the tutorial's two vitality gifts (each once over the player's whole
// history) and the in-run gifts offered at one and two thirds of a stage.
#include <algorithm>

#include "config/GameCfg.h"
#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "fight/GameCtrl.h"
#include "fight/PauseUI.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace {

// The first two are item numbers for GameCtrl::doBuy; kCoinGift is an amount of coins, added
// straight to the record.
constexpr uint16_t kVitality = 5;
constexpr uint16_t kRushItem = 3;
constexpr uint32_t kCoinGift = 100;

// Takes findWidget's result unchecked: a null widget, or one that is not a text, fails the cast
// and is left alone.
void setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* label = dynamic_cast<eng::ui::Text*>(widget)) label->setString(text);
}

// Names the loaded layout lacks are skipped. The hidden list is applied last, so a name in both
// lists ends up hidden.
void showOnly(PauseUI& ui, std::initializer_list<const char*> shown,
              std::initializer_list<const char*> hidden) {
    for (const char* name : shown)
        if (eng::ui::Widget* w = ui.findWidget(name)) w->setVisible(true);
    for (const char* name : hidden)
        if (eng::ui::Widget* w = ui.findWidget(name)) w->setVisible(false);
}

}  // namespace

// Serves both tutorial gifts. The mode picks the taken flag and the first text, cfg->app_type the
// layout and the size of the gift: the second gift with app_type 1 shows message 93 and grants 5.
void PauseUI::initTeachGift() {
    const bool first = mode == PAUSE_TEACH_GIFT_1;
    const bool fullGift = cfg->app_type == 1;
    // giftRoot has to be set before the calls below, because findWidget searches only the screen's
    // stored roots.
    giftRoot = loadLayout(
        fullGift ? "ui/Brindleway_common_dialog3.json" : "ui/Brindleway_common_dialog4.json", 100);
    layoutGiftDialog();
    if (fullGift) {
        setText(findWidget("Label_7426"), CONFIG::msgText(first ? 92 : 93));
        setText(findWidget("Label_7427"), CONFIG::msgText(90));
        showOnly(*this, {"ImageView_7436"}, {"ImageView_7434", "ImageView_7436_0"});
    } else {
        setText(findWidget("Label_7426"), CONFIG::msgText(first ? 102 : 103));
        setText(findWidget("Label_7427"), CONFIG::msgText(101));
        showOnly(*this, {"ImageView_7436"},
                 {"ImageView_7436_0", "ImageView_7436_0_0", "ImageView_7434"});
    }
    // Both buttons run this, so closing the dialog takes the gift as well. The locals are captured
    // by value because the handlers outlive this call.
    auto take = [this, first, fullGift] {
        const PK_BLOB::Gift flag = first ? PK_BLOB::vitGift1Taken : PK_BLOB::vitGift2Taken;
        if (!pkBlob->hasGift(flag)) {
            // The flag is set before the grant saves the record, so the file never holds the
            // vitality without the mark that it was given.
            pkBlob->setGift(flag, true);
            GameCtrl::getInstance()->doBuy(kVitality, fullGift ? 5 : 1, true);
        }
        // Reached even when the flag was already set; the dialog then closes without granting
        // anything.
        resumeFight();
    };
    bindDialogButton("ImageView_7424", take);
    bindDialogButton("ImageView_7433", take);
    defaultButton = "ImageView_7424";
}

void PauseUI::initRunGift() {
    giftRoot = loadLayout("ui/Brindleway_common_dialog5.json", 100);
    layoutGiftDialog();
    const unsigned offer = mode == PAUSE_GIFT_VIT ? 124 : mode == PAUSE_GIFT_COIN ? 125 : 126;
    setText(findWidget("Label_7426"), CONFIG::msgText(120));
    setText(findWidget("Label_7427"), CONFIG::msgText(121) + CONFIG::msgText(offer));
    const char* pictures[] = {"ImageView_7436", "ImageView_7436_0_1", "ImageView_7436_0_0_0"};
    const int shown = mode == PAUSE_GIFT_VIT ? 0 : mode == PAUSE_GIFT_COIN ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        if (eng::ui::Widget* w = findWidget(pictures[i])) w->setVisible(i == shown);

    bindDialogButton("ImageView_7424", [this] {
        GameCtrl* ctrl = GameCtrl::getInstance();
        if (mode == PAUSE_GIFT_VIT) {
            ctrl->doBuy(kVitality, 1, true);
        } else if (mode == PAUSE_GIFT_COIN) {
            // The sum is taken in 64 bits so it cannot wrap before the cap applies: 99,999,950
            // coins plus 100 gives 100,000,000, not 100,000,050.
            pkBlob->coins =
                std::min<uint64_t>(uint64_t(pkBlob->coins) + kCoinGift, GameCtrl::MAX_COINS);
        } else {
            ctrl->doBuy(kRushItem, 1, true);
        }
        resumeFight();
    });
    // The second button declines: the fight goes on and nothing is granted.
    bindDialogButton("ImageView_7433", [this] { resumeFight(); });
    defaultButton = "ImageView_7424";
}

void PauseUI::layoutGiftDialog() {
    if (!giftRoot) return;
    giftRoot->setEnabled(true);
    giftRoot->setVisible(true);
    giftRoot->setTouchEnabled(true);
    const std::pair<const char*, eng::Size> texts[] = {{"Label_7426", {376.f, 150.f}},
                                                       {"Label_7427", {376.f, 70.f}}};
    for (const auto& [name, box] : texts) {
        eng::ui::Widget* w = findWidget(name);
        if (!w) continue;
        // The shift is relative to the position in the layout file, so call this once per loaded
        // layout; a second call would move the texts another 10 left.
        w->setPositionX(w->getPositionX() - 10.f);
        // Must come before setContentSize: while a text adapts to its content, its own size wins
        // over the fixed box.
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize(box);
    }
}
