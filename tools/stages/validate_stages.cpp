// Checks that every stage can be run to its end, playing the hero with the game's own step
// and the tuning of config/game.ini:
//
//     validate_stages ASSETS_DIR [STAGE ...]
//
// Reads the stage table (config/map.ini), the fragments' "block", "floor" and "enemy" groups
// and the rush fruits (config/fruit.ini), and searches over when the player presses jump.
// Prints "stage N: ok" per stage that can be finished, else one line naming what stops the
// hero and its x, e.g. "stage 4: cannot pass the gap at x 11389". Exit status 0 when every
// stage can be finished, 1 otherwise, 2 for a bad command line. Enemies and bosses are not
// played: a boss stage counts as finished once the hero reaches its arena.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/Audio.h"
#include "audio/SilentAudio.h"
#include "base/AssetFolders.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "pilot/JumpSearch.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "play/ARM_INFO.h"
#include "play/GameLayer.h"
#include "play/StageLayout.h"
#include "tmx/TMXParser.h"

#include <unistd.h>

namespace {

using StageLayout::isTransition;

// The picture of the hero's figure the run starts with (the record's role), measured once.
const eng::Rect& heroFigure() {
    static const eng::Rect figure = GameLayer::heroFigure(pkBlob->curRole == 0);
    return figure;
}

// A boss stage runs through copies of its looping fragment before the arena.
constexpr int kTransCopies = 3;

struct Fragment {
    std::string name;
    std::unique_ptr<FragmentTerrain> terrain;
    std::vector<std::pair<float, std::string>> enemies;  // world x, monster id as written
};

struct Stage {
    std::vector<Fragment> fragments;
    RUN_TRACK track;
    std::string error;
};

const std::vector<eng::ValueMap>* group(const eng::TMXMapInfo& info, const char* name) {
    for (const auto& g : info.objectGroups)
        if (g.name == name) return &g.objects;
    return nullptr;
}

Stage loadStage(const DUNGEON_CFG& row) {
    Stage stage;
    auto& files = eng::FileUtils::getInstance();
    std::vector<std::string> layout = row.tmx;
    for (const std::string& p : row.tmx)
        if (isTransition(p))
            for (int i = 1; i < kTransCopies; ++i) layout.push_back(p);
    StageLayout::Cursor cursor;
    for (const std::string& path : layout) {
        const float x = cursor.x();
        const std::string name = std::filesystem::path(path).filename().string();
        const std::string full = files.fullPathForFilename(path);
        auto text = full.empty() ? std::nullopt : files.getStringFromFile(full);
        if (!text) {
            stage.error = path + ": missing";
            return stage;
        }
        eng::TMXMapInfo info;
        std::string error;
        auto reader = [&files](const std::string& p) { return files.getStringFromFile(p); };
        if (!eng::TMXParser::parse(*text, full, reader, info, error)) {
            stage.error = name + ": cannot read: " + error;
            return stage;
        }
        const float width = static_cast<float>(info.width) * info.tileSize.width;
        if (!group(info, "block")) {
            stage.error = name + ": no \"block\" group";
            return stage;
        }
        Fragment f{
            name,
            std::make_unique<FragmentTerrain>(group(info, "block"), group(info, "floor"), width),
            {}};
        if (const auto* enemies = group(info, "enemy"))
            for (const auto& o : *enemies)
                f.enemies.push_back(
                    {x + eng::valueAt(o, "x").asFloat(), eng::valueAt(o, "name").asString()});
        stage.track.fragments.push_back({f.terrain.get(), x, StageLayout::rightEdge(x, width)});
        stage.fragments.push_back(std::move(f));
        cursor.lay(path, width);
    }
    stage.track.stageLength = cursor.length();
    stage.track.bossStage = row.boss != 0;
    if (stage.track.bossStage && isTransition(layout.back()))
        stage.track.goal = stage.track.fragments.back().x + 100.f;
    for (const eng::Vec2& p : row.rush) stage.track.rushFruits.push_back(RUN_FRUIT::around(p));
    return stage;
}

// Plays the given presses (the hero x at which each comes) until x `until`, or the end.
bool runScripted(const Stage& stage, RUN_STATE s, std::vector<float> presses, float until) {
    size_t next = 0;
    for (long frame = 0; frame < 100000; ++frame) {
        bool jump = false;
        if (next < presses.size() && s.hero.x >= presses[next] && s.hero.rushTimer == 0.f) {
            ++next;
            jump = true;
        }
        const RunOutcome out = stepRun(s, stage.track, *cfg, jump);
        if (out == RUN_THROUGH ||
            (out == RUN_GOES_ON && s.hero.x >= until && next == presses.size()))
            return true;
        if (out == RUN_LOST) return false;
    }
    return false;
}

// The hero running on the highest ground under x, the camera following.
bool stateAt(const Stage& stage, float x, RUN_STATE& s) {
    s = runStart(*cfg, heroFigure());
    for (uint32_t i = 0; i < stage.track.fragments.size(); ++i) {
        const TERRAIN_VIEW& v = stage.track.fragments[i];
        if (x < v.x || x > v.rightEdge) continue;
        float top = -1e30f;
        for (const TERRAIN_RECT& r : v.terrain->rects(FragmentTerrain::BLOCKS))
            if (v.x + r.x <= x && x <= v.x + r.x + r.width) top = std::max(top, r.y + r.height);
        if (top < -1e29f) return false;
        s.hero.x = x;
        s.hero.y = top + s.hero.height;
        s.fragment = i;
        s.cameraX = x - cfg->role_offset_x;
        s.cameraState = RunRules::CAMERA_FOLLOWING;
        return true;
    }
    return false;
}

std::string xText(float x) {
    return "x " + std::to_string(std::lround(x));
}

// The training stage stops the run for its lessons at the hero positions of config/lesson.ini:
// the ground must fit them (see docs/stages.md). The lessons that place the jumps must carry
// the hero to the last lesson started by position, the first of them must be needed and so must
// the last one's second jump; from the lesson started past a position on, the hero runs to the
// end without jumping.
std::vector<std::string> lessonErrors(const Stage& stage, const DUNGEON_CFG& row) {
    std::vector<std::string> errors;
    std::vector<float> jumps;
    float reach = 0.f, late = -1.f;
    for (const auto& [number, lesson] : CONFIG::lessonTable()) {
        if (lesson.placesJumps) jumps.push_back(lesson.at);
        if (lesson.start == START_AT_X) reach = std::max(reach, lesson.at);
        if (lesson.start == START_PAST_X) late = lesson.at;
    }
    if (jumps.size() < 2 || late < 0.f)
        return {"config/lesson.ini lacks the jump or fruit lessons"};
    const RUN_STATE start = runStart(*cfg, heroFigure());
    std::string listed;
    for (float x : jumps) listed += (listed.empty() ? "" : ", ") + std::to_string(std::lround(x));
    if (!runScripted(stage, start, jumps, reach))
        errors.push_back("the lesson jumps at x " + listed + " do not carry the hero to " +
                         xText(reach));
    if (runScripted(stage, start, {}, reach))
        errors.push_back("the hero passes " + xText(jumps.front()) +
                         " without jumping: the first lesson needs a gap");
    if (runScripted(stage, start, {jumps.begin(), jumps.end() - 1}, reach))
        errors.push_back("the gap after " + xText(jumps[jumps.size() - 2]) +
                         " does not need the second jump");
    RUN_STATE lateState;
    if (!stateAt(stage, late, lateState) || !runScripted(stage, lateState, {}, 1e30f))
        errors.push_back("the hero cannot run from " + xText(late) + " to the end without jumping");
    const LESSON_PLACES& places = CONFIG::lessonPlaces();
    const float from = places.attackWindowFrom, to = places.attackWindowTo;
    bool attackMonster = false, skillMonster = false;
    for (const Fragment& f : stage.fragments)
        for (const auto& [ex, id] : f.enemies) {
            const float local = ex - stage.track.fragments[&f - stage.fragments.data()].x;
            attackMonster |= from < local && local < to && from < ex && ex < to;
            skillMonster |= ex == places.skillMonsterX;
        }
    if (!attackMonster)
        errors.push_back("no monster for the attack lessons between " + xText(from) + " and " +
                         std::to_string(std::lround(to)));
    if (!skillMonster)
        errors.push_back("no monster for the skill lesson at " + xText(places.skillMonsterX));
    bool fruit = false;
    for (const eng::Vec2& p : row.rush) fruit |= std::abs(p.x - places.fruit.x) <= 100.f;
    if (!fruit)
        errors.push_back("no rush fruit near " + xText(places.fruit.x) + " for the fruit lesson");
    return errors;
}

std::vector<std::string> checkStage(const DUNGEON_CFG& row) {
    Stage stage = loadStage(row);
    if (!stage.error.empty()) return {stage.error};
    std::vector<std::string> errors;
    const JUMP_PLAN plan = searchJumps(stage.track, runStart(*cfg, heroFigure()), *cfg);
    if (!plan.through)
        errors.push_back("cannot pass the " + plan.obstacle + " at x " +
                         std::to_string(static_cast<long>(plan.obstacleX)));
    if (row.boss) {
        const Fragment* last = nullptr;
        for (size_t i = 0; i < row.tmx.size(); ++i)
            if (!isTransition(row.tmx[i])) last = &stage.fragments[i];
        bool boss = false;
        if (last)
            for (const auto& [x, id] : last->enemies) {
                const MONSTER_CFG* monster = CONFIG::getMonsterCfg(
                    static_cast<uint16_t>(std::strtoul(id.c_str(), nullptr, 10)));
                boss |= monster && isBossLook(monster->look);
            }
        if (!boss)
            errors.push_back("no boss in the \"enemy\" group of " +
                             (last ? last->name : std::string("the stage")));
    }
    if (row.id == 0)
        for (std::string& e : lessonErrors(stage, row)) errors.push_back(std::move(e));
    return errors;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: validate_stages ASSETS_DIR [STAGE ...]\n");
        return 2;
    }
    std::vector<uint32_t> wanted;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.empty() || a.find_first_not_of("0123456789") != std::string::npos || a.size() > 9) {
            std::fprintf(stderr, "stages are given by number, for example: 0 5 10\n");
            return 2;
        }
        wanted.push_back(static_cast<uint32_t>(std::stoul(a)));
    }
    // The tables are read as the game reads them, into a scratch profile of our own.
    const auto scratch = std::filesystem::temp_directory_path() /
                         ("brindleway-validate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    auto& files = eng::FileUtils::getInstance();
    files.setAssetRoot(argv[1]);
    files.setSearchPaths(BASE::assetSearchPaths());
    files.setWritablePath(scratch.string());
    eng::Audio::setInstance(std::make_unique<eng::SilentAudio>());
    CONFIG::loadGameCfg();
    CONFIG::defaultInit();
    CONFIG::readCfgFruit();
    eng::Audio::setInstance(nullptr);
    std::filesystem::remove_all(scratch);

    const auto& table = CONFIG::dungeonTable();
    if (table.empty()) {
        std::printf("no stages found under %s\n", argv[1]);
        return 1;
    }
    if (wanted.empty())
        for (const auto& [id, row] : table) wanted.push_back(id);
    bool failed = false;
    for (uint32_t id : wanted) {
        auto it = table.find(id);
        if (it == table.end()) {
            std::printf("stage %u: not in the stage table\n", id);
            failed = true;
            continue;
        }
        const std::vector<std::string> errors = checkStage(it->second);
        for (const std::string& e : errors) std::printf("stage %u: %s\n", id, e.c_str());
        if (errors.empty()) std::printf("stage %u: ok\n", id);
        failed |= !errors.empty();
    }
    return failed ? 1 : 0;
}
