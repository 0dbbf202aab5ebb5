/*
 * Loads animation data and the fight's sprite sheet behind a title picture, then replaces itself
 * with the daily award or the main screen. dataSets decides from the saved record which sets are
 * needed, and the preloading, the immediate and the background paths all build on it or on its
 * fixed first part. On the screen itself, initUI requests each set, dataLoaded counts completions,
 * and moveOn runs once the last is in and the picture has been up long enough.
 */
#include "menus/LoadingUI.h"

#include "anim/ArmatureDataManager.h"
#include "base/CocoUtilScreen.h"
#include "base/Time.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "menus/DailyUI.h"
#include "menus/MainUI.h"
#include "nodes/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"

namespace {

constexpr LoadingUI::DataSet kAlways[] = {
    {"lufy00.png", "lufy00.plist", "lufy0.ExportJson"},
    {"Zoro000.png", "Zoro000.plist", "Zoro00.ExportJson"},
    {"TX-LVup0.png", "TX-LVup0.plist", "TX-LVup.ExportJson"},
    {"FruitFly0.png", "FruitFly0.plist", "FruitFly.ExportJson"},
    {"TX-map20.png", "TX-map20.plist", "TX-map2.ExportJson"},
    {"TX-map0.png", "TX-map0.plist", "TX-map.ExportJson"},
    {"TX-lufyact0.png", "TX-lufyact0.plist", "TX-lufyact.ExportJson"},
    {"TXGetcoin0.png", "TXGetcoin0.plist", "TXGetcoin.ExportJson"},
    {"ScreenTX0.png", "ScreenTX0.plist", "ScreenTX.ExportJson"},
    {"Magnet0.png", "Magnet0.plist", "Magnet.ExportJson"},
    {"TX-readygo0.png", "TX-readygo0.plist", "TX-readygo.ExportJson"},
};
constexpr LoadingUI::DataSet kUntilFirstWin[] = {
    {"TEXIAO0.png", "TEXIAO0.plist", "TEXIAO.ExportJson"},
    {"boss010.png", "boss010.plist", "boss01.ExportJson"},
};
constexpr LoadingUI::DataSet kTutorialGuide = {"Yindao-Ludian0.png", "Yindao-Ludian0.plist",
                                               "Yindao-Ludian.ExportJson"};
// Every picture the fight takes from the sprite-frame cache (HUD, planks, shadows).
constexpr const char* kFightSheet = "fight.plist";
constexpr const char* kFightSheetPicture = "fight.png";
constexpr uint32_t kAllDaysClaimed = 126;  // above this every one of the seven bits is set
// The second the picture is held: frames of the game's clock, which a window shows in real
// time and a headless run as fast as it draws.
constexpr int kHoldFrames = 60;

void loadFightSheet() {
    auto& frames = eng::SpriteFrameCache::getInstance();
    // Several paths ask for the sheet, so it is read only when the cache does not hold it yet.
    if (!frames.isSpriteFramesWithFileLoaded(kFightSheet))
        frames.addSpriteFramesWithFile(kFightSheet);
}

}  // namespace

void LoadingUI::preloadPictures(bool withCover) {
    auto& textures = eng::TextureCache::getInstance();
    // No completion callback is needed: nothing here waits for these pictures, and a later load
    // picks them up from the texture cache.
    auto preload = [&](const char* png) { textures.addImageAsync(png, {}); };
    if (withCover) preload("loading.png");
    preload(kFightSheetPicture);
    for (const DataSet& set : kAlways) preload(set.png);
}

void LoadingUI::preloadPicturesFor(const PK_BLOB& blob) {
    const std::vector<DataSet> sets = dataSets(blob);
    // dataSets puts the kAlways sets first and preloadPictures covers those, so the loop starts
    // behind them. For a new record that leaves indices 11 to 13 of 14.
    for (size_t i = std::size(kAlways); i < sets.size(); ++i)
        eng::TextureCache::getInstance().addImageAsync(sets[i].png, {});
}

std::vector<LoadingUI::DataSet> LoadingUI::dataSets(const PK_BLOB& blob) {
    std::vector<DataSet> sets(std::begin(kAlways), std::end(kAlways));
    const bool firstWin = blob.hasFlag(PK_BLOB::firstWinDone);
    // A new record gets 11 + 2 + 1 = 14 sets. After the first win with the tutorial still open it
    // is 12, and with both done 11.
    if (!firstWin) sets.insert(sets.end(), std::begin(kUntilFirstWin), std::end(kUntilFirstWin));
    if (!(firstWin && blob.hasFlag(PK_BLOB::teachDone))) sets.push_back(kTutorialGuide);
    return sets;
}

void LoadingUI::loadDataNow() {
    loadFightSheet();
    auto& arms = eng::ArmatureDataManager::getInstance();
    for (const DataSet& set : dataSets(*pkBlob))
        if (!arms.isArmatureFileInfoLoaded(set.exportJson))
            arms.addArmatureFileInfo(set.png, set.plist, set.exportJson);
}

bool LoadingUI::holdsPicture(int32_t start, int32_t now) {
    // Works in whole seconds: a start at 100 still holds at 101 and lets go at 102.
    return now - start <= 1;
}

bool LoadingUI::dailyAwardClaimable(const PK_BLOB& blob, int32_t now) {
    const uint32_t claimed = blob.dailyClaimed;
    if (claimed > kAllDaysClaimed) return false;
    const int day = DailyUI::todayInCycle(blob.dailyStart, now);
    // With claimed at 5 (binary 101), day 1 tests 5 & 2 = 0 and is open, while day 2 tests 5 & 4
    // and is taken. A day of -1 must be ruled out before the shift.
    return day >= 0 && !(claimed & (1u << day));
}

std::shared_ptr<eng::Scene> LoadingUI::createScene() {
    auto scene = eng::Scene::create();
    scene->setName("LoadingUI");
    scene->addChild(std::make_shared<LoadingUI>());
    return scene;
}

LoadingUI::LoadingUI() {
    initUI();
}

void LoadingUI::initUI() {
    // Both counters have to start from zero before the first request, since dataLoaded compares
    // them.
    loaded = 0;
    requested = 0;
    startTime = BASE::now();
    auto picture = eng::Sprite::create("loading.png");
    picture->setPosition({cfg->win_size.width / 2.f, cfg->win_size.height / 2.f});
    addChild(picture);
    loadFightSheet();
    auto& arms = eng::ArmatureDataManager::getInstance();
    // The callbacks carry this weak pointer and test it before they touch the screen, as a load
    // may finish after the screen is destroyed.
    std::weak_ptr<bool> screen = alive;
    for (const DataSet& set : dataSets(*pkBlob)) {
        arms.addArmatureFileInfoAsync(set.png, set.plist, set.exportJson,
                                      [this, screen](float percent) {
                                          if (!screen.expired()) dataLoaded(percent);
                                      });
        // Counted after the request, so this relies on completions arriving after the loop: one
        // delivered inside the call would find loaded at 1 and requested still at 0.
        ++requested;
    }
}

void LoadingUI::dataLoaded(float) {
    // The percentage is ignored and completions are counted: with 14 requests the first 13 return
    // here and the last goes on.
    if (++loaded != requested) return;
    if (!holdsPicture(startTime, BASE::now())) return moveOn();
    // The frame count lives on the heap, shared by the callback and its copies, because a plain
    // lambda cannot change a value it has captured by copy.
    auto frames = std::make_shared<int>(0);
    schedule(
        [this, frames](float) {
            if (++*frames == kHoldFrames) moveOn();
        },
        0.f, "hold");
}

void LoadingUI::moveOn() {
    // Stops the frame timer so that it does not run on while the scenes change.
    unschedule("hold");
    // The clock is read again instead of using startTime, so a load that runs past midnight is
    // judged by the new day.
    std::shared_ptr<eng::Scene> next = dailyAwardClaimable(*pkBlob, BASE::now())
                                           ? DailyUI::createScene()
                                           : MainUI::createScene(CREATE_NORMAL);
    eng::Director::getInstance().replaceScene(
        CocoUtil::selectTrans(next, cfg->scene_sail_2_main, cfg->scene_main_2_sail_time));
}
