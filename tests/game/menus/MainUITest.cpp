/*
 * Tests the hub's main screen: which buttons respond at each stage of progress, and how vitality,
 * hero choice, settings and the edition show up. Tests write pkBlob and cfg before openHub(), and
 * most open a new hub after changing the setup, replacing the old pointer. Buttons are pressed by
 * widget name, and results are read from the record as well as from labels, pictures and dialogs.
 */
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include "base/CocoUtilScreen.h"
#include "config/MsgTable.h"
#include "config/PkBlobFile.h"
#include "game/menus/MenuTestEnv.h"
#include "menus/CommonDlg.h"
#include "menus/MainUI.h"
#include "menus/MenuWidgets.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

namespace {

using MenuWidgets::find;

class MainUITest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        // The next-point label is compared as a clock time, so the zone is fixed to UTC for
        // "12:15" to hold on any machine. tzset() makes the C library take up the changed
        // variable.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    static std::string dialogText(eng::Node* screen) {
        for (const auto& child : screen->getChildren())
            if (auto* dlg = dynamic_cast<CommonDlg*>(child.get()))
                return MenuWidgets::find<eng::ui::Text>(dlg->dialogRoot, "Label_888")->getString();
        return "<no dialog>";
    }
    static std::string label(eng::ui::Widget* root, const char* name) {
        auto* text = MenuWidgets::find<eng::ui::Text>(root, name);
        return text ? text->getString() : "<none>";
    }
    static std::string picture(eng::ui::Widget* w) {
        auto* image = dynamic_cast<eng::ui::ImageView*>(w);
        return image ? image->getTextureFile() : "<none>";
    }
};

TEST_F(MainUITest, ANewPlayerCanOnlySetSailUnderTheGuide) {
    MainUI* hub = openHub();
    // The shop's list scrolls, but its buy buttons are locked until the first win.
    EXPECT_EQ(pressables(),
              (std::vector<std::string>{"ImageView_45", "Panel_65", "ScrollView_3377"}));
    EXPECT_FALSE(hub->levelUpEntry->isVisible());
    EXPECT_NE(hub->getChildByTag(CocoUtil::TAG_MASK), nullptr);
    EXPECT_NE(hub->getChildByTag(CocoUtil::TAG_TIP), nullptr);
    auto* arrow = hub->getChildByTag(CocoUtil::TAG_ARROW);
    ASSERT_NE(arrow, nullptr);
    // The button's position is its left edge, so half its width is added to find the middle the
    // arrow should share.
    eng::ui::Widget* sail = find(hub->mainRoot, "Panel_65");
    // The arrow bobs above the sail button's middle.
    EXPECT_FLOAT_EQ(arrow->getPositionX(),
                    sail->getPositionX() + sail->getContentSize().width / 2.f);
}

TEST_F(MainUITest, AVeteranHasEveryHubButton) {
    veteran();
    MainUI* hub = openHub();
    // A set drops the order and allows further buttons to be live, unlike the new player's test,
    // which compares the exact list.
    const std::vector<std::string> names = pressables();
    const std::set<std::string> live(names.begin(), names.end());
    for (const char* name :
         {"ImageView_45", "Panel_65", "Panel_57", "ImageView_73", "ImageView_5950",
          "ImageView_4180", "ImageView_4183", "ImageView_4184"})
        EXPECT_TRUE(live.count(name)) << name;
    EXPECT_EQ(hub->getChildByTag(CocoUtil::TAG_MASK), nullptr);
}

TEST_F(MainUITest, PipsAndTheNextPointTimeFollowVitalityAndTheEdition) {
    struct Case {
        unsigned vit;
        int appType, maxVit;
        int pips;  // ImageView_39 .. 39 + pips - 1 visible
        bool fullMark, time;
    };
    // Five pips are the most that can light, so 7 of 10 already shows all five. The full mark
    // appears at 10 of 10 but not at 5 of 5 in the second edition. The time is shown while fewer
    // than five pips are lit, so 7 of 10 hides it although points are still missing.
    const Case cases[] = {
        {0, 1, 10, 0, false, true},  {3, 1, 10, 3, false, true}, {7, 1, 10, 5, false, false},
        {10, 1, 10, 5, true, false}, {4, 2, 5, 4, false, true},  {5, 2, 5, 5, false, false},
    };
    veteran();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vitality " << c.vit << ", app_type " << c.appType);
        cfg->app_type = c.appType;
        cfg->max_vit = c.maxVit;
        pkBlob->vitality = static_cast<uint16_t>(c.vit);
        pkBlob->vitClock = kNoon;
        MainUI* hub = openHub();
        eng::ui::Widget* bar = find(hub->mainRoot, "Panel_37");
        for (int n = 39; n <= 43; ++n) {
            eng::ui::Widget* pip = find(bar, "ImageView_" + std::to_string(n));
            // With 4 points, ImageView_39 to ImageView_42 are visible, at x 64, 104, 144 and 184,
            // and ImageView_43 is hidden.
            EXPECT_EQ(pip->isVisible(), n - 39 < c.pips) << n;
            if (pip->isVisible()) {
                EXPECT_FLOAT_EQ(pip->getPositionX(), 64.f + 40.f * (n - 39));
            }
        }
        eng::ui::Widget* full = find(bar, "ImageView_44");
        EXPECT_EQ(full->isVisible(), c.fullMark);
        auto* time = MenuWidgets::find<eng::ui::TextAtlas>(bar, "LabelAtlas_907");
        EXPECT_EQ(time->isVisible(), c.time);
        if (c.time) {
            EXPECT_EQ(time->getString(), "12:15");  // vitClock + 15 minutes
        }
    }
}

TEST_F(MainUITest, RoleArrowsSwitchOnlyToAnUnlockedHero) {
    veteran();
    // Level 0 marks a hero who is still locked, so the arrow must leave curRole alone and explain
    // itself in a dialog.
    pkBlob->role2Level = 0;
    MainUI* hub = openHub();
    ASSERT_TRUE(press("ImageView_4183"));
    EXPECT_EQ(pkBlob->curRole, 0);
    EXPECT_EQ(dialogText(hub), CONFIG::msgText(57));
    ASSERT_TRUE(press("Panel_805"));

    pkBlob->role2Level = 2;
    hub = openHub();
    ASSERT_TRUE(press("ImageView_4183"));
    EXPECT_EQ(pkBlob->curRole, 1);
    EXPECT_EQ(picture(hub->currentRoleImage), "ui/role_02.png");
    EXPECT_EQ(picture(hub->otherRoleImage), "ui/role_01.png");
    EXPECT_EQ(dialogText(hub), "<no dialog>");
    // The second hero is now chosen, and this arrow has nobody further to offer: it shows message
    // 42 and the choice stays.
    ASSERT_TRUE(press("ImageView_4184"));
    EXPECT_EQ(dialogText(hub), CONFIG::msgText(42));
    EXPECT_EQ(pkBlob->curRole, 1);
}

TEST_F(MainUITest, SettingsFlipTheirSwitchAndAreSaved) {
    // The pressed widget and the one that shows the state can differ: effects are switched on
    // Label_1181 but read from Label_1182.
    struct Case {
        const char* press;
        PK_BLOB::Flag flag;
        const char* state;
    };
    veteran();
    const Case cases[] = {{"Label_1174", PK_BLOB::musicOn, "Label_1174"},
                          {"Label_1181", PK_BLOB::effectsOn, "Label_1182"},
                          {"Label_1190", PK_BLOB::tapRightJumps, "Label_1190"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        MainUI* hub = openHub();
        const bool before = pkBlob->hasFlag(c.flag);
        ASSERT_TRUE(press("ImageView_73"));
        ASSERT_TRUE(press(c.press));
        EXPECT_NE(pkBlob->hasFlag(c.flag), before);
        const std::string shown = label(hub->settingRoot, c.state);
        // The tap setting has two named sides instead of on and off, so its label joins both texts
        // with a bar.
        if (c.flag == PK_BLOB::tapRightJumps)
            EXPECT_EQ(shown, CONFIG::msgText(8) + "|" + CONFIG::msgText(9));
        else
            EXPECT_EQ(shown, CONFIG::msgText(6));
        // What the file holds now.
        const uint8_t flags = pkBlob->flags;
        // Memory is cleared so that a match after loading proves the switch was saved. Comparing
        // the whole byte also shows that the other flags were kept.
        pkBlob->flags = 0;
        CONFIG::loadPkBlob();
        EXPECT_EQ(pkBlob->flags, flags);
        ASSERT_TRUE(press("Panel_1192"));
        EXPECT_FALSE(pressable("Label_1174"));
    }
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());  // music stopped when switched off
}

TEST_F(MainUITest, VitalityButtonOpensTheRefillOrBuysTenPointsByEdition) {
    veteran();
    // In this edition the button opens the refill panel. Under app_type 1, set further down, the
    // same button buys points with coins.
    cfg->app_type = 2;
    cfg->max_vit = 5;
    MainUI* hub = openHub();
    ASSERT_TRUE(press("ImageView_45"));
    EXPECT_TRUE(pressable("Panel_3387"));

    cfg->app_type = 1;
    cfg->max_vit = 10;
    pkBlob->vitality = 3;
    pkBlob->coins = 100;  // below the price of item 5
    hub = openHub();
    ASSERT_TRUE(press("ImageView_45"));
    EXPECT_EQ(pkBlob->vitality, 3u);
    EXPECT_EQ(dialogText(hub), "<no dialog>");
    pkBlob->coins = 1000;
    ASSERT_TRUE(press("ImageView_45"));
    // Ten points on top of 3 would be 13, so the result is held at max_vit, 10.
    EXPECT_EQ(pkBlob->vitality, 10u);
    EXPECT_LT(pkBlob->coins, 1000u);
    EXPECT_EQ(dialogText(hub), CONFIG::msgText(53));
    EXPECT_EQ(MenuWidgets::find<eng::ui::TextAtlas>(hub->mainRoot, "LabelAtlas_47")->getString(),
              std::to_string(pkBlob->coins));

    // At full vitality nothing is charged, and the hub says why.
    const uint32_t coins = pkBlob->coins;
    // A new hub starts without the purchase dialog. dialogText() returns the first dialog it
    // finds, so the old message 53 could otherwise hide the new one.
    hub = openHub();
    ASSERT_TRUE(press("ImageView_45"));
    EXPECT_EQ(pkBlob->coins, coins);
    EXPECT_EQ(pkBlob->vitality, 10u);
    EXPECT_EQ(dialogText(hub), CONFIG::msgText(75));
}

TEST_F(MainUITest, ShareButtonSitsUnderSettingsOnlyWhenSharingIsOn) {
    veteran();
    for (bool sns : {false, true}) {
        // The switch is set before the hub is opened, so each pass sees a hub built for its own
        // value.
        cfg->open_sns = sns;
        MainUI* hub = openHub();
        EXPECT_EQ(pressable("OPENSNS"), sns);
        if (sns) {
            auto* share = eng::ui::findPressableWidget(running(), "OPENSNS");
            eng::ui::Widget* settings = find(hub->mainRoot, "ImageView_73");
            // y grows upwards, so -80 puts the share button below the settings button in the same
            // column.
            EXPECT_EQ(share->getPosition(), settings->getPosition() + eng::Vec2(0.f, -80.f));
        }
    }
}

TEST_F(MainUITest, TheAdventureHubHasOnlyItsTwoModeButtons) {
    cfg->adventure = true;
    MainUI* hub = openHub();
    // The exact list also proves that no button of the ordinary hub responds in this mode.
    // mainRoot stays null here, so code that goes through it must allow for the adventure hub.
    EXPECT_EQ(pressables(), (std::vector<std::string>{"ImageView_7410", "ImageView_7411"}));
    EXPECT_EQ(hub->mainRoot, nullptr);
}

}  // namespace
