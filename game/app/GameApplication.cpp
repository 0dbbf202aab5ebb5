#include "app/GameApplication.h"

#include "audio/Audio.h"
#include "base/AssetFolders.h"
#include "bridge/UMSDK.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "config/PkBlobFile.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "fight/FightReport.h"
#include "fight/GameCtrl.h"
#include "fight/MenuScreens.h"
#include "menus/DungeonSelectUI.h"
#include "menus/LoadingUI.h"
#include "menus/MainUI.h"
#include "menus/MenuReport.h"
#include "platform/FileUtils.h"

namespace {

// The fight's result and pause screens lead back to these.
void registerMenuScreens() {
    menuScreens().mainUI = MainUI::createScene;
    menuScreens().dungeonSelectUI = DungeonSelectUI::createScene;
}

}  // namespace

GameApplication::GameApplication() = default;

bool GameApplication::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::getInstance();
    director.setDesignResolutionSize(854.f, 480.f);
    auto& files = eng::FileUtils::getInstance();
    for (const std::string& path : BASE::assetSearchPaths()) files.addSearchPath(path);
    // The first screens' pictures decode in the background while the tables and maps load.
    LoadingUI::preloadPictures(startStage < 0);

    // The tuning must exist before the tables (the shop list depends on app_type); the saved
    // record is read while the tables load.
    CONFIG::loadGameCfg();
    CONFIG::defaultInit();
    LoadingUI::preloadPicturesFor(*pkBlob);
    CONFIG::readCfgFruit();
    if (!CONFIG::contentTablesUsable()) return false;
    cfg->win_size = director.getWinSize();
    cfg->frame_rate = 60.f;
    director.setDisplayStats(cfg->show_fps);
    director.setAnimationInterval(1.0 / static_cast<double>(cfg->frame_rate));
    UMSDK::umLogin();

    FightReport::install();
    MenuReport::install();
    registerMenuScreens();
    if (startStage < 0) {
        director.runWithScene(LoadingUI::createScene());
    } else {
        // No loading scene: what it would have loaded is loaded now.
        LoadingUI::loadDataNow();
        director.runWithScene(
            GameCtrl::getInstance()->createFightScene(static_cast<unsigned>(startStage)));
    }
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    UMSDK::umApplicationDidEnterBackground();
    eng::Audio::getInstance().pauseBackgroundMusic();
    // A phone may end an app in the background without a word: the progress is kept now.
    CONFIG::savePkBlob();
}

void GameApplication::applicationWillEnterForeground() {
    if (pkBlob->hasFlag(PK_BLOB::musicOn) && cfg->play_music)
        eng::Audio::getInstance().resumeBackgroundMusic();
    UMSDK::umApplicationWillEnterForeground();
    // The fight keeps its own frame loop; anywhere else the loop restarts with a fresh timer.
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = director.getRunningScene();
    if (!scene || !scene->getChildByTag(GameCtrl::TAG_HUD)) director.startAnimation();
}

void GameApplication::applicationDidLoseFocus() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (scene && scene->getChildByTag(GameCtrl::TAG_HUD)) GameCtrl::getInstance()->onCmd(CMD_PAUSE);
}
