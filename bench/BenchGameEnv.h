#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/AssetFolders.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "fight/PauseUI.h"
#include "menus/LoadingUI.h"
#include "platform/FileUtils.h"

// The game's start-up without a window, for benchmarks: the shipped assets, silent audio, a
// scratch writable directory named after the benchmark (returned, for the caller to remove),
// and the tuning and tables loaded as the game loads them.
inline std::filesystem::path setUpGameForBench(const std::string& name) {
    auto& files = eng::FileUtils::getInstance();
    files.setAssetRoot(BRINDLEWAY_ASSETS_DIR);
    files.setSearchPaths(BASE::assetSearchPaths());
    auto dir = std::filesystem::temp_directory_path() / ("brindleway-bench-" + name);
    std::filesystem::create_directories(dir);
    files.setWritablePath(dir.string());
    eng::Audio::setInstance(std::make_unique<eng::SilentAudio>());
    // As the game starts: tuning, tables with the saved record, fruit places, then what the
    // loading scene would load.
    CONFIG::loadGameCfg();
    CONFIG::defaultInit();
    CONFIG::readCfgFruit();
    cfg->win_size = {854.f, 480.f};
    LoadingUI::loadDataNow();
    return dir;
}

// A player who keeps the run going through the fight's screens: revives with a revival item,
// declines gifts and tries a lost stage again.
inline void keepPlaying(PauseUI& ui) {
    pkBlob->vitality = 100;
    switch (ui.getMode()) {
        case PAUSE_REVIVE:
            pkBlob->addItem(9, 1);
            ui.press("Panel_589");
            break;
        case PAUSE_LOSE:
            ui.press("Panel_3513");
            break;
        default:
            ui.press("ImageView_7433");
            break;
    }
}
