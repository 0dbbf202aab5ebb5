#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "menus/CommonLayer.h"

namespace eng {
class Scene;
}
struct PK_BLOB;

// The first scene of a start: the title picture stays up while the animation data of the
// menus and the first run load in the background, then the daily award (when today's is
// still to claim) or the main screen follows.
class LoadingUI : public CommonLayer {
  public:
    // One animation data set: its sheet picture, the sheet and the export file.
    struct DataSet {
        const char* png;
        const char* plist;
        const char* exportJson;
    };

    static std::shared_ptr<eng::Scene> createScene();
    LoadingUI();

    // Called once per finished data set; moves on after the last (a second later when it came
    // within the first second).
    void dataLoaded(float);
    void updateUI() override {}

    // The sets a start with this record loads, in order: the tutorial's only until the first
    // win (and the tutorial) are behind the player.
    static std::vector<DataSet> dataSets(const PK_BLOB& blob);
    // Loads the same at once, with the fight's sprite sheet: a start straight into a fight.
    static void loadDataNow();
    // Starts decoding the pictures every start loads, of the fight's sheet and (`withCover`) of
    // the loading picture on the background workers, for the loads above to find ready.
    static void preloadPictures(bool withCover);
    // The same for the sets this record still needs (the tutorial's), once it is read.
    static void preloadPicturesFor(const PK_BLOB& blob);
    // Whether the title must stay up a moment longer: no more than a second has passed.
    static bool holdsPicture(int32_t startTime, int32_t now);
    // Whether today's daily award can still be claimed.
    static bool dailyAwardClaimable(const PK_BLOB& blob, int32_t now);

    int32_t startTime = 0;
    int requested = 0;
    int loaded = 0;

  private:
    void initUI();
    // Replaces the scene with the daily award or the main screen.
    void moveOn();
    // Completions that arrive after the screen is gone find this expired.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
