// The stage as a row of tile-map fragments: creating and streaming them, the repeating
// transition fragment, stage 2's sliced backdrop, and the hero's collision with the terrain.
#include "play/GameLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "anim/Armature.h"
#include "config/GameCfg.h"
#include "nodes/Sprite.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "play/StageLayout.h"
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "tmx/TMXLayer.h"
#include "tmx/TMXObjectGroup.h"
#include "tmx/TMXParser.h"
#include "tmx/TMXTiledMap.h"

namespace {

using StageLayout::isTransition;

constexpr float kNoBlock = -10000.f;
constexpr float kSliceWidth = 930.f;
constexpr unsigned kLastSlice = 31;

std::string slicePath(unsigned stage, unsigned index) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "map/%u/c-%02u.png", stage, index);
    return buf;
}

}  // namespace

float GameLayer::rightEdge(const eng::TMXTiledMap* map) {
    return StageLayout::rightEdge(map->getPositionX(),
                                  map->getMapSize().width * map->getTileSize().width);
}

std::shared_ptr<eng::TMXTiledMap> GameLayer::createTmxMap(const std::string& path, float x) {
    auto map = isTransition(path) ? makeTransitionCopy(path) : eng::TMXTiledMap::create(path);
    if (!map) return nullptr;
    map->setPositionX(x);
    map->setUserData(const_cast<FragmentTerrain*>(makeTerrain(map.get(), isTransition(path))));
    createEnemy(map.get());
    return map;
}

std::shared_ptr<eng::TMXTiledMap> GameLayer::makeTransitionCopy(const std::string& path) {
    // The transition fragment is copied again and again; it is read from disk only once.
    if (!transInfo) {
        auto& files = eng::FileUtils::getInstance();
        std::string full = files.fullPathForFilename(path);
        auto text = full.empty() ? std::nullopt : files.getStringFromFile(full);
        auto info = std::make_unique<eng::TMXMapInfo>();
        std::string error;
        auto reader = [&files](const std::string& p) { return files.getStringFromFile(p); };
        if (!text || !eng::TMXParser::parse(*text, full, reader, *info, error)) {
            eng::logError("play", "transition fragment '" + path + "' cannot be loaded " +
                                      (text ? error : std::string("(not found)")));
            return nullptr;
        }
        transInfo = std::move(info);
    }
    return eng::TMXTiledMap::createWithMapInfo(*transInfo);
}

void GameLayer::prepareTransitionCopies() {
    // The loop needs two copies besides the original before the first one left behind comes
    // round again.
    constexpr size_t kCopies = 2;
    spareCopies.reserve(kCopies + 1);
    while (spareCopies.size() < kCopies) {
        auto copy = makeTransitionCopy(fragmentPaths.back());
        if (!copy) return;
        copy->setUserData(const_cast<FragmentTerrain*>(makeTerrain(copy.get(), true)));
        spareCopies.push_back(std::move(copy));
    }
}

bool GameLayer::isOriginal(const eng::TMXTiledMap* map) const {
    return std::any_of(fragments.begin(), fragments.end(),
                       [map](const auto& f) { return f.get() == map; });
}

std::shared_ptr<eng::TMXTiledMap> GameLayer::nextTransitionCopy(float x) {
    if (spareCopies.empty() || !transInfo) return createTmxMap(fragmentPaths.back(), x);
    // A copy made ahead or left behind, as a new one: every coin there, its enemies made.
    auto copy = std::move(spareCopies.back());
    spareCopies.pop_back();
    copy->restoreTiles(*transInfo);
    copy->setPositionX(x);
    createEnemy(copy.get());
    return copy;
}

const FragmentTerrain* GameLayer::makeTerrain(eng::TMXTiledMap* map, bool transition) {
    if (transition && transTerrain) return transTerrain;
    auto objects = [map](const char* name) {
        eng::TMXObjectGroup* group = map->getObjectGroup(name);
        return group ? &group->getObjects() : nullptr;
    };
    terrains.push_back(std::make_unique<FragmentTerrain>(
        objects("block"), objects("floor"), map->getMapSize().width * map->getTileSize().width));
    if (transition) transTerrain = terrains.back().get();
    return terrains.back().get();
}

TERRAIN_VIEW GameLayer::terrainView(const eng::TMXTiledMap* map) const {
    if (!map) return {};
    return {static_cast<const FragmentTerrain*>(map->getUserData()), map->getPositionX(),
            rightEdge(map)};
}

void GameLayer::terrainAhead(float until, std::vector<TERRAIN_VIEW>& ahead) const {
    ahead.clear();
    if (!curMap) return;
    ahead.push_back(terrainView(curMap));
    if (nextMap && nextMap != curMap) ahead.push_back(terrainView(nextMap));
    // Fragments not on the layer yet start where the one before ends.
    size_t next = fragmentIndex + 1;
    const bool loops = !fragmentPaths.empty() && isTransition(fragmentPaths.back());
    while (ahead.back().rightEdge < until && ahead.size() < 64) {
        if (nextMap && next < fragments.size() && nextMap == fragments[fragmentIndex].get()) {
            ahead.push_back(terrainView(fragments[next++].get()));
        } else if (loops && transTerrain) {
            const float x = ahead.back().rightEdge;
            ahead.push_back({transTerrain, x, StageLayout::rightEdge(x, transTerrain->width())});
        } else {
            break;
        }
    }
}

void GameLayer::createFragments() {
    // A fragment that cannot be loaded is left out (the loader logs why); the stage goes on
    // with the others, so a broken file never stops the game.
    StageLayout::Cursor layout;
    std::vector<std::string> loaded;
    for (const std::string& path : fragmentPaths) {
        auto map = createTmxMap(path, layout.x());
        if (!map) continue;
        fragments.push_back(map);
        loaded.push_back(path);
        const float length = layout.length();
        layout.lay(path, map->getMapSize().width * map->getTileSize().width);
        if (!isTransition(path)) events.fragmentLaid(layout.length() - length);
    }
    fragmentPaths = std::move(loaded);
    if (fragments.empty()) {
        eng::logError("play", "stage " + std::to_string(stageId) + " has no loadable fragment");
        return;
    }
    if (isTransition(fragmentPaths.back())) prepareTransitionCopies();

    fragmentIndex = 0;
    prevMap = curMap = camMap = fragments[0].get();
    if (fragments.size() > 1) {
        fragmentIndex = 1;
        nextMap = fragments[1].get();
    }

    if (stageId == 2) {
        bgSliceIndex = 0;
        auto first = eng::Sprite::create(slicePath(stageId, 0));
        first->setAnchorPoint({0.f, 0.f});
        first->setPosition(0.f, 0.f);
        addChild(first, 0);
        bgSliceIndex = 1;
        auto second = eng::Sprite::create(slicePath(stageId, 1));
        second->setAnchorPoint({0.f, 0.f});
        second->setPosition(kSliceWidth, 0.f);
        addChild(second, 0);
        bgSliceOld = first.get();
        bgSliceNew = second.get();
        eng::TextureCache::getInstance().decodeAhead(slicePath(stageId, 2));
    }

    curRightEdge = camRightEdge = rightEdge(curMap);
    coinLayer = curMap->getLayer("coin");
}

void GameLayer::updateTmx(float cameraX) {
    if (bgSliceIndex >= 1 && bgSliceIndex < kLastSlice &&
        cameraX > kSliceWidth * static_cast<float>(bgSliceIndex)) {
        ++bgSliceIndex;
        std::weak_ptr<Node> self = weak_from_this();
        unsigned slice = bgSliceIndex;
        auto& cache = eng::TextureCache::getInstance();
        cache.addImageAsync(slicePath(stageId, slice),
                            [self, this, slice](std::shared_ptr<eng::Texture> tex) {
                                if (self.lock()) tmxFragmentLoaded(std::move(tex), slice);
                            });
        // The camera reaches the next slice a second or so later: it is decoded meanwhile.
        if (slice < kLastSlice) cache.decodeAhead(slicePath(stageId, slice + 1));
    }
    if (!curMap) return;

    // At the end of a stage without a loop there is no next fragment: the hero stays on the last.
    if (nextMap && HeroStep::leavesFragment(getRoleX(), terrainView(curMap))) {
        curMap = nextMap;
        coinLayer = curMap->getLayer("coin");
        curRightEdge = rightEdge(curMap);
    }
    if (nextMap && cameraX > camRightEdge) {
        camMap = nextMap;
        camRightEdge = rightEdge(camMap);
    }
    if (!nextMap || curMap != nextMap || camMap != nextMap) return;

    // Hero and camera are both on the newest fragment: drop the oldest, bring in the next.
    // An original stays retained in `fragments`; a copy of the loop is kept for the next.
    if (prevMap && !isOriginal(prevMap))
        spareCopies.push_back(std::static_pointer_cast<eng::TMXTiledMap>(prevMap->getShared()));
    removeChild(prevMap);
    size_t last = fragmentPaths.size() - 1;
    if (fragmentIndex >= last && !isTransition(fragmentPaths[last])) {
        prevMap = curMap;
        nextMap = nullptr;
        return;
    }
    prevMap = curMap;
    if (fragmentIndex >= last) {
        shadowBlockInset = 0.f;
        auto copy = nextTransitionCopy(rightEdge(curMap));
        nextMap = copy.get();
        if (copy) addChild(copy, 1);  // the copy is owned by the layer only
        return;
    }
    ++fragmentIndex;
    nextMap = fragments[fragmentIndex].get();
    addChild(fragments[fragmentIndex], 1);
}

void GameLayer::tmxFragmentLoaded(std::shared_ptr<eng::Texture> texture, unsigned slice) {
    // A slice goes where it belongs even when its load finished after the camera had asked
    // for the next one; a missing slice leaves the older ones showing.
    if (!texture) return;
    if (bgSliceOld) {
        // A slice the camera has passed is never shown again: only the two first ones, which
        // every start of the stage shows, stay cached.
        if (slice >= 4)
            eng::TextureCache::getInstance().removeTextureForKey(slicePath(stageId, slice - 2));
        removeChild(bgSliceOld);
    }
    bgSliceOld = bgSliceNew;
    auto sprite = eng::Sprite::createWithTexture(std::move(texture));
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setPosition(kSliceWidth * static_cast<float>(slice), 0.f);
    addChild(sprite, 0);
    bgSliceNew = sprite.get();
}

void GameLayer::releaseStreamedSlices() {
    auto& cache = eng::TextureCache::getInstance();
    for (unsigned slice = 2; bgSliceIndex > 0 && slice <= std::min(bgSliceIndex + 1, kLastSlice);
         ++slice)
        cache.removeTextureForKey(slicePath(stageId, slice));
}

float GameLayer::getBlockTop(eng::TMXTiledMap* map, float left, float right) const {
    return HeroStep::getBlockTop(motion(), terrainView(map), left, right, shadowBlockInset);
}

float GameLayer::getBlockTopNearest(eng::TMXTiledMap* map, float left, float right, float y) const {
    const TERRAIN_VIEW view = terrainView(map);
    if (!view.terrain) return kNoBlock;
    const auto& rects = view.terrain->rects(FragmentTerrain::BLOCKS);
    const float mx = view.x;
    uint32_t bestIndex = UINT32_MAX;
    float bestDistance = 0.f;
    // The nearest top wins; of equally near ones the first of the file.
    view.terrain->forEachNear(FragmentTerrain::BLOCKS, left - mx, right - mx, [&](uint32_t i) {
        const TERRAIN_RECT& r = rects[i];
        const float X = mx + r.x, Y2 = r.y + r.height;
        if (right < X || left > X + r.width) return;
        const float d = std::abs(y - Y2);
        if (bestIndex == UINT32_MAX || d < bestDistance || (d == bestDistance && i < bestIndex)) {
            bestIndex = i;
            bestDistance = d;
        }
    });
    return bestIndex == UINT32_MAX ? kNoBlock : rects[bestIndex].y + rects[bestIndex].height;
}

void GameLayer::fillFloor(eng::TMXTiledMap* map) {
    // Planks taken up go back on the pile for the next rush.
    for (eng::Sprite* plank : floorPlanks) plank->removeFromParent();
    floorPlanks.clear();
    if (!map) return;
    // The planks reach into the other fragment on the layer when it lies to the right.
    TERRAIN_VIEW after;
    if (prevMap && nextMap) after = terrainView(map == prevMap ? nextMap : prevMap);
    // The distance the rush covers at 60 frames per second, plus one screen.
    const float limit = getRoleX() +
                        cfg->rush_speed_coff * heroMotion.speed * heroMotion.rushDuration * 60.f +
                        cfg->win_size.width;
    heroMotion.floorFillLimit = HeroStep::fillFloor(
        getRoleX(), limit, terrainView(map), after.terrain ? &after : nullptr,
        [this](float x, float end, float top) {
            while (x < end) {
                if (floorPlanks.size() == plankPile.size()) plankPile.push_back(newPlank());
                const std::shared_ptr<eng::Sprite>& plank = plankPile[floorPlanks.size()];
                const float w = plank->getContentSize().width;
                if (w <= 0.f) break;  // no plank picture: nothing sensible to lay
                plank->setPosition(x, top);
                addChild(plank, 1);
                floorPlanks.push_back(plank.get());
                x += w;
            }
        });
}

std::shared_ptr<eng::Sprite> GameLayer::newPlank() {
    auto plank = eng::Sprite::createWithSpriteFrameName("fuban.png");
    plank->setAnchorPoint({0.f, 1.f});
    return plank;
}

void GameLayer::preparePlanks() {
    // A rush at top speed lays about 26 planks of the shipped picture.
    constexpr size_t kPreparedPlanks = 32;
    plankPile.reserve(kPreparedPlanks);
    floorPlanks.reserve(kPreparedPlanks);
    while (plankPile.size() < kPreparedPlanks) plankPile.push_back(newPlank());
}
