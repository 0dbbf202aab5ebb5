/*
 * Builds one scene that exercises the engine's map, armature, label and widget code, and hands it
 * to the director at launch. The asset folders are registered before the scene is built, because
 * building it loads files by relative name. After that everything is driven by callbacks: a timer
 * on the hero switches movements, a keyboard listener rewrites a label and a button handler counts
 * clicks. Those callbacks share the demo object's fields, so the demo must outlive the scene that
 * holds them.
 */
#include "desktop/EngineDemo.h"

#include <string>

#include "actions/Actions.h"
#include "anim/Armature.h"
#include "anim/ArmatureAnimation.h"
#include "anim/ArmatureDataManager.h"
#include "base/AssetFolders.h"
#include "core/Application.h"
#include "core/Director.h"
#include "core/EventListener.h"
#include "core/Scene.h"
#include "desktop/InputScript.h"
#include "nodes/ColorLayer.h"
#include "nodes/DrawNode.h"
#include "nodes/Label.h"
#include "platform/FileUtils.h"
#include "tmx/TMXTiledMap.h"
#include "ui/Button.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"
#include "ui/Widget.h"

namespace desktop {

namespace {

// The demo's layout, in the same format as the game's screens.
constexpr const char* kDemoLayout = R"({
  "version": 1,
  "root": {
    "type": "Panel", "name": "Panel_demo", "size": [854, 480],
    "children": [
      {"type": "Button", "name": "Button_click", "position": [740, 420], "size": [180, 56],
       "normal": "ui/btn_blue.png", "title": "Click me", "titleFontSize": 24},
      {"type": "Text", "name": "Text_clicks", "position": [740, 370], "text": "clicks: 0",
       "fontSize": 22, "textColor": [20, 40, 90]}
    ]
  }
})";

class EngineDemo : public eng::Application {
  public:
    bool applicationDidFinishLaunching() override {
        // Search paths go in first, since buildScene opens the map, the armature files and the
        // layout's button image by relative name. The design size matches the root panel in
        // kDemoLayout, so the layout's positions and the ones set in buildScene use the same 854
        // by 480 space.
        auto& files = eng::FileUtils::getInstance();
        for (const std::string& path : BASE::assetSearchPaths()) files.addSearchPath(path);
        auto& director = eng::Director::getInstance();
        director.setDesignResolutionSize(854, 480);
        director.setDisplayStats(true);
        director.runWithScene(buildScene());
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

  private:
    std::shared_ptr<eng::Scene> buildScene() {
        auto scene = eng::Scene::create();
        scene->setName("EngineDemo");
        scene->addChild(eng::ColorLayer::create({120, 200, 240, 255}), -10);

        // The map is optional: when it cannot be created the rest of the scene is still built. Its
        // two moves cancel out, 400 to the left over 8 s and 400 back, so each 16 s cycle ends
        // where it began and the map does not drift.
        if (auto map = eng::TMXTiledMap::create("map/stage1_1.tmx")) {
            map->setScale(0.5f);
            map->setPosition(0, 0);
            scene->addChild(map, 0);
            // The fragment scrolls by slowly so its culling and drawing are seen moving.
            map->runAction(eng::RepeatForever::create(eng::Sequence::create(
                {eng::MoveBy::create(8.f, {-400, 0}), eng::MoveBy::create(8.f, {400, 0})})));
        }

        eng::ArmatureDataManager::getInstance().addArmatureFileInfo("lufy00.png", "lufy00.plist",
                                                                    "lufy0.ExportJson");
        auto hero = eng::Armature::create("lufy0");
        hero->setPosition(200, 150);
        scene->addChild(hero, 5);
        // playNextMovement reads hero_, so it is set before the first call. It is a plain pointer
        // that owns nothing; the scene has to keep the node alive after the local handle goes.
        hero_ = hero.get();
        playNextMovement();
        hero->schedule([this](float) { playNextMovement(); }, 2.f, "switch movement");

        auto title = eng::Label::createWithTTF("Brindleway engine demo", "", 30);
        title->enableOutline({20, 40, 90, 255}, 2);
        title->setPosition(300, 440);
        scene->addChild(title, 10);

        auto keyLabel = eng::Label::createWithTTF("press a key", "", 22);
        keyLabel->setTextColor({20, 40, 90, 255});
        keyLabel->setPosition(120, 30);
        scene->addChild(keyLabel, 10);
        keyLabel_ = keyLabel.get();
        auto keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](eng::KeyCode key) {
            std::string name = keyName(key);
            // Keys the script format has no name for give an empty string, and then the numeric
            // key code is shown instead.
            keyLabel_->setString("key: " + (name.empty() ? std::to_string(int(key)) : name));
        };
        scene->addEventListener(keys);

        if (auto layout = eng::ui::loadLayoutFromString(kDemoLayout, "engine demo")) {
            auto* clicks = dynamic_cast<eng::ui::Text*>(
                eng::ui::seekWidgetByName(layout.get(), "Text_clicks"));
            auto* button = eng::ui::seekWidgetByName(layout.get(), "Button_click");
            if (button && clicks) {
                button->addTouchEventListener(
                    [this, clicks](eng::ui::Widget*, eng::ui::TouchEventType type) {
                        // One click sends several touch phases; only ENDED counts, so a press adds
                        // one. The count goes up before it is shown, so the first click reads
                        // "clicks: 1".
                        if (type != eng::ui::TouchEventType::ENDED) return;
                        clicks->setString("clicks: " + std::to_string(++clickCount_));
                    });
            }
            scene->addChild(layout, 20);
        }
        return scene;
    }

    // Plays the current movement and picks the next from the first two only. With five movements
    // the index runs 0, 1, 0, 1; with a single one it stays at 0. An armature without movements
    // returns early, which also keeps the remainders below from dividing by zero.
    void playNextMovement() {
        auto* animation = hero_->getAnimation();
        int count = animation->getMovementCount();
        if (count == 0) return;
        animation->playWithIndex(movementIndex_ % count, -1, 1);
        movementIndex_ = (movementIndex_ + 1) % std::min(count, 2);
    }

    eng::Armature* hero_ = nullptr;
    eng::Label* keyLabel_ = nullptr;
    int movementIndex_ = 0;
    int clickCount_ = 0;
};

}  // namespace

std::unique_ptr<eng::Application> createEngineDemo() {
    return std::make_unique<EngineDemo>();
}

}  // namespace desktop
