/*
 * Checks the coin shop's rows, locks, purchases and refusals against the shared configuration and
 * player record. The tests prepare the list, the flags and the first stock, then call open(),
 * which places the shop on a counting host screen and runs a frame. Purchases are made by calling
 * a row's button listener, and their effects are read from pkBlob, the owned count in the row, the
 * host's redraw counter and the dialog on the host.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/MsgTable.h"
#include "config/PkBlob.h"
#include "fight/GameCtrl.h"
#include "game/menus/ScreenTestEnv.h"
#include "menus/ShopUI.h"
#include "platform/FileUtils.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/TextAtlas.h"

namespace {

using eng::ui::Widget;

// The screen the shop lives on; counts how often the shop asks it to redraw its coins.
class HostScreen : public CommonLayer {
  public:
    void updateUI() override { ++coinRedraws; }
    int coinRedraws = 0;
};

class ShopUITest : public ScreenTest {
  protected:
    // Opens a host screen holding the shop, as the main screen does.
    ShopUI* open(CREATE_TYPE type) {
        eng::Director::getInstance().reset();
        auto scene = eng::Scene::create();
        auto host = std::make_shared<HostScreen>();
        host_ = host.get();
        scene->addChild(host);
        // The returned root is added to the host here; the scene then owns both, and the raw
        // pointers kept in the fixture last only as long as that scene.
        auto root = ShopUI::createShop(host.get(), type, 0);
        EXPECT_NE(root, nullptr);
        if (root) host->addChild(root);
        root_ = root.get();
        show(scene);
        return host->getChildByTag<ShopUI>(ShopUI::TAG);
    }

    // Replaces the main shop list by `ids` (the shipped items keep their rows).
    void useShopList(const std::string& ids) {
        const auto dir = data_ / "shop-fixture";
        std::filesystem::create_directories(dir / "config");
        std::string items =
            eng::FileUtils::getInstance().getStringFromFile("config/item.ini").value_or("");
        // Cuts the old list together with whatever follows it; without such a section find() gives
        // npos and the text is kept whole. A later call in the same test reads the fixture itself
        // back, as it heads the search path, so this cut also keeps old lists from piling up.
        items = items.substr(0, items.find("[shop_item]"));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the configuration is read again.
        std::ofstream(dir / "config" / "item.ini")
            << items << "[shop_item]\nmain = " << ids << "\nboss = 9\nvit = 5\n";
        // The fixture directory comes first, so its item.ini is found before the shipped one,
        // while other files are still found in the usual directories.
        eng::FileUtils::getInstance().setSearchPaths(
            {dir.string(), "Resources", "arm", "Resources.Sim"});
        CONFIG::defaultInit();
    }

    // Rows carry their item id as tag; null when the shop does not list the item.
    Widget* row(ShopUI* shop, uint16_t id) {
        return dynamic_cast<Widget*>(shop->scrollView->getChildByTag(id));
    }
    // The owned count a row shows, or "" when it shows none.
    std::string countShown(ShopUI* shop, uint16_t id) {
        auto* nums = MenuWidgets::find<eng::ui::TextAtlas>(row(shop, id), "LabelAtlas_nums");
        return nums && nums->isShownInTree() ? nums->getString() : "";
    }

    HostScreen* host_ = nullptr;
    Widget* root_ = nullptr;
};

TEST_F(ShopUITest, RowsStackFromTheTopOfTheList) {
    struct Case {
        const char* ids;
        std::vector<float> ys;
    };
    // Rows are 77 apart and the list is laid out for at least four of them, so row i of n lies at
    // 77 * (max(n, 4) - 1 - i). With three items the first is at 231 and the last at 77, leaving
    // the lowest place empty; with six the first is at 385 and the last at 0.
    const Case cases[] = {{"1,2,3", {231, 154, 77}},
                          {"1,2,3,4", {231, 154, 77, 0}},
                          {"1,2,3,4,5,9", {385, 308, 231, 154, 77, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ids);
        useShopList(c.ids);
        ShopUI* shop = open(CREATE_NORMAL);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(root_->getPosition(), eng::Vec2(43.f, 40.f));
        const std::vector<uint16_t>& ids = CONFIG::getMainShop();
        ASSERT_EQ(ids.size(), c.ys.size());
        for (size_t i = 0; i < ids.size(); ++i) {
            Widget* r = row(shop, ids[i]);
            ASSERT_NE(r, nullptr) << ids[i];
            EXPECT_EQ(r->getPosition(), eng::Vec2(9.f, c.ys[i])) << ids[i];
            const ITEM_CFG* item = CONFIG::getItemCfg(ids[i]);
            auto* price = MenuWidgets::find<eng::ui::TextAtlas>(r, "LabelAtlas_price");
            EXPECT_EQ(price->getString(), std::to_string(item->coinValue));
            auto* des = MenuWidgets::find<eng::ui::Text>(r, "Label_des");
            EXPECT_EQ(des->getString(), CONFIG::getItemDes_Without_LineBreak(*item));
            auto* icon = MenuWidgets::find<eng::ui::ImageView>(r, "ImageView_icon");
            EXPECT_EQ(icon->getTextureFile(), "ui/" + item->icon + ".png");
            EXPECT_NE(icon->getRenderer(), nullptr) << "icon picture missing";
            EXPECT_EQ(MenuWidgets::find(r, "Panel_buy")->getTag(), ids[i]);
        }
        // The whole list can be scrolled into view.
        EXPECT_GE(shop->scrollView->getInnerContainerSize().height, c.ys.front() + 72.f);
    }
    // The coin shop has neither a close nor a continue button.
    EXPECT_FALSE(pressable("ImageView_3396"));
    EXPECT_FALSE(pressable("Panel_continue"));
}

TEST_F(ShopUITest, BuyButtonsLockedUntilTheFirstWinAndDuringTheLevelUpGuide) {
    struct Case {
        const char* what;
        bool teachDone;
        CREATE_TYPE type;
        bool unlocked;
    };
    // The level-up guide locks the buttons even for a player past the first win, while the
    // level-up panel leaves them usable.
    const Case cases[] = {{"new player", false, CREATE_NORMAL, false},
                          {"after the first win", true, CREATE_NORMAL, true},
                          {"level-up guide", true, CREATE_LEVEL_UP_GUIDE, false},
                          {"level-up panel", true, CREATE_LEVEL_UP, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pkBlob->setFlag(PK_BLOB::teachDone, c.teachDone);
        pkBlob->coins = 5000;
        ShopUI* shop = open(c.type);
        EXPECT_EQ(pressable("Panel_buy"), c.unlocked);
        auto* buy = MenuWidgets::find<eng::ui::Button>(row(shop, 1), "Panel_buy");
        EXPECT_EQ(buy->isBright(), c.unlocked) << "a locked button looks locked";
        if (c.unlocked) continue;
        // The guide unlocks the buttons from outside; the look follows at the next frame.
        for (const auto& r : shop->scrollView->getChildren())
            MenuWidgets::setTouchable(dynamic_cast<Widget*>(r.get()), "Panel_buy", true);
        frame();
        EXPECT_TRUE(buy->isBright());
    }
}

TEST_F(ShopUITest, PurchasesSpendCoinsAndShowWhatIsOwned) {
    pkBlob->setFlag(PK_BLOB::teachDone, true);
    cfg->max_vit = 10;
    pkBlob->coins = 1000;
    pkBlob->vitality = 10;
    ShopUI* shop = open(CREATE_NORMAL);
    ASSERT_NE(shop, nullptr);
    const uint32_t shieldPrice = CONFIG::getItemCfg(1)->coinValue;
    EXPECT_EQ(countShown(shop, 1), "") << "nothing owned shows no count";

    // Goes straight to the listener, so a row outside the visible part of the list can be bought
    // too and no frame runs in between.
    auto buy = [&](uint16_t id) {
        auto* button = MenuWidgets::find(row(shop, id), "Panel_buy");
        button->getTouchEventListener()(button, eng::ui::TouchEventType::ENDED);
    };
    buy(1);
    EXPECT_EQ(pkBlob->coins, 1000 - shieldPrice);
    EXPECT_EQ(countShown(shop, 1), "1");
    EXPECT_EQ(host_->coinRedraws, 1);

    // Too few coins: a silent refusal.
    pkBlob->coins = shieldPrice - 1;
    buy(1);
    EXPECT_EQ(pkBlob->coins, shieldPrice - 1);
    EXPECT_EQ(countShown(shop, 1), "1");
    // Still the one redraw from the first purchase: a refusal asks for none.
    EXPECT_EQ(host_->coinRedraws, 1);
    EXPECT_EQ(dialogText(host_), "");

    // Another panel changed the stock: the shop shows it once asked to refresh.
    pkBlob->addItem(1, 4);
    shop->updateScrollViewHaveNums();
    EXPECT_EQ(countShown(shop, 1), "5");
}

TEST_F(ShopUITest, AtTheCapNothingIsChargedAndTheShopSaysSo) {
    pkBlob->setFlag(PK_BLOB::teachDone, true);
    cfg->max_vit = 10;
    struct Case {
        const char* what;
        uint16_t id;
        // Held by value, so that a text built by the calls below lives as long as the table.
        std::string said;
    } const cases[] = {{"vitality at the cap", 5, CONFIG::msgText(75)},
                       {"shields at 1,000", 1, GameCtrl::fullText(1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pkBlob->coins = 5000;
        pkBlob->vitality = 10;
        // The record is kept between the two cases, so the second adds 1,000 shields to the 1,000
        // already owned; the check for 1,000 below then relies on addItem() stopping at the cap.
        pkBlob->addItem(1, 1000);
        ShopUI* shop = open(CREATE_NORMAL);
        auto* button = MenuWidgets::find(row(shop, c.id), "Panel_buy");
        button->getTouchEventListener()(button, eng::ui::TouchEventType::ENDED);
        EXPECT_EQ(pkBlob->coins, 5000u);
        // Item 5 is counted by the vitality itself, hence 10.
        EXPECT_EQ(pkBlob->getItemNums(c.id), c.id == 5 ? 10u : 1000u);
        // open() makes a new host each time, so the counter starts from 0 in both cases.
        EXPECT_EQ(host_->coinRedraws, 0);
        EXPECT_EQ(dialogText(host_), c.said);
    }
}

}  // namespace
