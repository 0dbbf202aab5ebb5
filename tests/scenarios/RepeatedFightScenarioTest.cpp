#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AppScenarioEnv.h"
#include "anim/Armature.h"
#include "app/GameApplication.h"
#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/Random.h"
#include "base/Time.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/EventDispatcher.h"
#include "desktop/InputScript.h"
#include "fight/GameCtrl.h"
#include "platform/FileUtils.h"
#include "platform/RunReport.h"
#include "play/GameLayer.h"

// A fight must play the same whatever the process ran before it: the same script on a fresh
// fight with the same seed and clock gives the same run, frame by frame.
namespace {

const std::string kTutorial = std::string(BRINDLEWAY_FIXTURES_DIR) + "/replays/tutorial_stage0.txt";

desktop::InputScript readScript(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto script = desktop::parseInputScript(text.str(), error);
    EXPECT_TRUE(script) << file << ": " << error;
    return script ? *script : desktop::InputScript{};
}

class RepeatedFightScenario : public AppScenario {
  protected:
    RepeatedFightScenario() : AppScenario("repeated") {}

    // Starts the game on `stage` for a player who has won nothing and owns five revival items,
    // plays `script` (seed, clock and events) for `frames` frames and returns the run report
    // after each frame.
    std::vector<nlohmann::json> play(const desktop::InputScript& script, unsigned stage,
                                     long frames, float heroScale = 1.f) {
        long frame = 0;
        const int64_t start = script.startTime.value_or(1767000000);
        BASE::setTimeSource([&frame, start] { return int32_t(start + frame / 60); });
        eng::Director& director = eng::Director::getInstance();
        director.reset();
        GameApplication app;
        app.setStartStage(static_cast<int>(stage));
        EXPECT_TRUE(app.applicationDidFinishLaunching());
        // Seeded once the saved record is read (a fresh record draws its task on the first
        // start-up of a process only), then a new player's record draws the same task each time.
        BASE::seedRandom(static_cast<unsigned>(script.seed.value_or(1)));
        pkBlob->initBlob(false);
        pkBlob->addItem(9, 5);
        auto& events = director.getEventDispatcher();
        std::vector<nlohmann::json> reports;
        size_t next = 0;
        for (; frame < frames; ++frame) {
            for (; next < script.events.size() && script.events[next].frame <= frame; ++next) {
                const desktop::InputEvent& ev = script.events[next];
                if (ev.type == desktop::InputEvent::Type::Key) {
                    events.dispatchKeyPressed(ev.key);
                    events.dispatchKeyReleased(ev.key);
                } else if (ev.type == desktop::InputEvent::Type::Tap) {
                    events.dispatchTouchBegan(0, ev.point);
                    events.dispatchTouchEnded(0, ev.point);
                }
            }
            if (GameLayer* layer = GameCtrl::getInstance()->gameLayer; layer && heroScale != 1.f)
                GameLayer::roleScale = heroScale;
            director.mainLoop(false);
            nlohmann::json report;
            eng::RunReport::fill(report);
            // Besides the report: where the second jump's effect shows.
            if (GameLayer* layer = GameCtrl::getInstance()->gameLayer) {
                const eng::Vec2 p = layer->jump2EffectArm->getPosition();
                report["jump2Effect"] = {p.x, p.y};
            }
            reports.push_back(std::move(report));
        }
        director.reset();
        BASE::setTimeSource({});
        return reports;
    }
};

// The first frame at which two runs differ, and how, or "" when they match.
std::string firstDifference(const std::vector<nlohmann::json>& a,
                            const std::vector<nlohmann::json>& b) {
    if (a.size() != b.size())
        return "runs of " + std::to_string(a.size()) + " and " + std::to_string(b.size()) +
               " frames";
    for (size_t f = 0; f < a.size(); ++f) {
        if (a[f] == b[f]) continue;
        std::string out = "frame " + std::to_string(f) + ":";
        for (const auto& [key, value] : a[f].items())
            if (!b[f].contains(key) || b[f][key] != value)
                out += " " + key + " " + value.dump() + " then " +
                       (b[f].contains(key) ? b[f][key].dump() : "missing");
        return out;
    }
    return "";
}

// Runs `body` in a child process forked now and returns the reports it wrote.
template <class Body>
std::vector<nlohmann::json> inChildProcess(const std::filesystem::path& file, Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        std::ofstream(file) << nlohmann::json(body()).dump();
        ::_exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false).get<std::vector<nlohmann::json>>();
}

// Run alone (as ctest runs each test), the forked child has played no fight before: its run is
// the one every later fight of the same script must repeat.
TEST_F(RepeatedFightScenario, AFightPlaysAsInAFreshProcessAfterAnyOther) {
    const desktop::InputScript tutorial = readScript(kTutorial);
    const desktop::InputScript stageOne = readScript(std::string(BRINDLEWAY_SOURCE_DIR) +
                                                     "/tests/replays/recycled_scenery_order.txt");
    const long frames = 2300;
    const auto fresh =
        inChildProcess(data_ / "fresh.json", [&] { return play(stageOne, 1, frames); });
    ASSERT_EQ(fresh.back()["pauseMode"], 3) << "the stage-1 script no longer wins";

    // Fights that leave things behind: a run with the hero golden from the start (its second
    // jumps and magnet coins at one and a half times the hero's size), then the tutorial.
    play(stageOne, 1, frames, 1.5f);
    play(tutorial, 0, 5600);
    EXPECT_EQ(firstDifference(fresh, play(stageOne, 1, frames)), "");
}

}  // namespace
