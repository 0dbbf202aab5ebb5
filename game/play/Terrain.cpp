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
#include "render/SpriteFrameCache.h"
#include "render/TextureCache.h"
#include "tmx/TMXLayer.h"
#include "tmx/TMXObjectGroup.h"
#include "tmx/TMXParser.h"
#include "tmx/TMXTiledMap.h"

namespace {

constexpr float kNoBlock = -10000.f;
constexpr float kSliceWidth = 930.f;
constexpr unsigned kLastSlice = 31;

bool isTransition(std::string_view path) {
    return path.find("trans") != std::string_view::npos;
}

// An object of a group as a rectangle in fragment space (lower-left origin, y up).
eng::Rect objectRect(const eng::ValueMap& o) {
    return {eng::valueAt(o, "x").asFloat(), eng::valueAt(o, "y").asFloat(),
            eng::valueAt(o, "width").asFloat(), eng::valueAt(o, "height").asFloat()};
}

std::string slicePath(unsigned stage, unsigned index) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "map/%u/c-%02u.png", stage, index);
    return buf;
}

}  // namespace

float GameLayer::rightEdge(const eng::TMXTiledMap* map) {
    return map->getPositionX() + map->getMapSize().width * map->getTileSize().width - 1.f;
}

std::shared_ptr<eng::TMXTiledMap> GameLayer::createTmxMap(const std::string& path, float x) {
    std::shared_ptr<eng::TMXTiledMap> map;
    if (isTransition(path)) {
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
        map = eng::TMXTiledMap::createWithMapInfo(*transInfo);
    } else {
        map = eng::TMXTiledMap::create(path);
    }
    if (!map) return nullptr;
    map->setPositionX(x);
    createEnemy(map.get());
    return map;
}

void GameLayer::createFragments() {
    // A fragment that cannot be loaded is left out (the loader logs why); the stage goes on
    // with the others, so a broken file never stops the game.
    float x = 0.f;
    std::vector<std::string> loaded;
    for (const std::string& path : fragmentPaths) {
        auto map = createTmxMap(path, x);
        if (!map) continue;
        fragments.push_back(map);
        loaded.push_back(path);
        float w = map->getMapSize().width * map->getTileSize().width - 1.f;
        if (!isTransition(path)) addStageLength(w);
        x += w;
    }
    fragmentPaths = std::move(loaded);
    if (fragments.empty()) {
        eng::logError("play", "stage " + std::to_string(stageId) + " has no loadable fragment");
        return;
    }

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
    }

    curRightEdge = camRightEdge = rightEdge(curMap);
    blockGroup = curMap->getObjectGroup("block");
    coinLayer = curMap->getLayer("coin");
}

void GameLayer::updateTmx(float cameraX) {
    if (bgSliceIndex >= 1 && bgSliceIndex < kLastSlice &&
        cameraX > kSliceWidth * static_cast<float>(bgSliceIndex)) {
        ++bgSliceIndex;
        std::weak_ptr<Node> self = weak_from_this();
        unsigned slice = bgSliceIndex;
        eng::TextureCache::getInstance().addImageAsync(
            slicePath(stageId, slice), [self, this, slice](std::shared_ptr<eng::Texture> tex) {
                if (self.lock()) tmxFragmentLoaded(std::move(tex), slice);
            });
    }
    if (!curMap) return;

    // At the end of a stage without a loop there is no next fragment: the hero stays on the last.
    if (nextMap && getRoleX() > curRightEdge) {
        curMap = nextMap;
        blockGroup = curMap->getObjectGroup("block");
        coinLayer = curMap->getLayer("coin");
        curRightEdge = rightEdge(curMap);
    }
    if (nextMap && cameraX > camRightEdge) {
        camMap = nextMap;
        camRightEdge = rightEdge(camMap);
    }
    if (!nextMap || curMap != nextMap || camMap != nextMap) return;

    // Hero and camera are both on the newest fragment: drop the oldest, bring in the next.
    removeChild(prevMap);  // an original stays retained in `fragments`
    size_t last = fragmentPaths.size() - 1;
    if (fragmentIndex >= last && !isTransition(fragmentPaths[last])) {
        prevMap = curMap;
        nextMap = nullptr;
        return;
    }
    prevMap = curMap;
    if (fragmentIndex >= last) {
        shadowBlockInset = 0.f;
        auto copy = createTmxMap(fragmentPaths[last], rightEdge(curMap));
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
    if (bgSliceOld) removeChild(bgSliceOld);
    bgSliceOld = bgSliceNew;
    auto sprite = eng::Sprite::createWithTexture(std::move(texture));
    sprite->setAnchorPoint({0.f, 0.f});
    sprite->setPosition(kSliceWidth * static_cast<float>(slice), 0.f);
    addChild(sprite, 0);
    bgSliceNew = sprite.get();
}

void GameLayer::checkCollision(float /*dt*/) {
    int before = roleState;
    int r = btCollison(curMap, blockGroup);
    if (r == 1) {
        if (jumpPhase == 1) jumpPhase = 3;
        if (jumpPhase == 4) jumpPhase = 6;
    } else if (r == 0 && curMap && getRoleX() <= floorFillLimit) {
        if (eng::TMXObjectGroup* floor = curMap->getObjectGroup("floor"))
            r = btCollison(curMap, floor);
    }
    bool grounded = r == 2;
    bool blocked = sideCollison(curMap);
    roleState = (grounded ? ROLE_GROUNDED : ROLE_AIRBORNE) | (blocked ? ROLE_BLOCKED : 0);

    if ((before & ROLE_AIRBORNE) && grounded) {
        roleArm->getAnimation()->play("RUN", -1, 1);
        if (attackEndPending) {
            roleArm->getAnimation()->setMovementEventCallFunc(nullptr);
            attackEndPending = false;
        }
        if (skillPending) fireSkill();
    }
}

int GameLayer::btCollison(eng::TMXTiledMap* map, eng::TMXObjectGroup* group) {
    if (!map || !group) return 0;
    float B = bottom(), T = top();
    float N = nextPosition.y;
    float NB = N - roleScale * roleHeight;
    float mx = map->getPositionX();
    for (const eng::ValueMap& o : group->getObjects()) {
        eng::Rect r = objectRect(o);
        float X = mx + r.origin.x, Y = r.origin.y, Y2 = r.origin.y + r.size.height;
        if (right() < X || left() > X + r.size.width) continue;
        if (B >= Y2 && NB <= Y2 && T > Y2) {  // the feet cross the top within this frame
            nextPosition.y = Y2 + roleScale * roleHeight;
            ySpeed = 0.f;
            return 2;
        }
        if (T <= Y && N >= Y && B < Y) {  // the head reaches the bottom from below
            nextPosition.y = Y;
            ySpeed = 0.f;
            return 1;
        }
    }
    return 0;
}

bool GameLayer::sideCollison(eng::TMXTiledMap* map) {
    if (!map || !blockGroup) return false;
    float B = bottom(), T = top();
    float N = nextPosition.y;
    float NB = N - roleScale * roleHeight;
    float mx = map->getPositionX();
    for (const eng::ValueMap& o : blockGroup->getObjects()) {
        eng::Rect r = objectRect(o);
        float X = mx + r.origin.x, Y = r.origin.y, Y2 = r.origin.y + r.size.height;
        bool overlaps = (B < Y2 && T > Y) || (NB < Y2 && N > Y);
        if (overlaps && right() >= X && left() < X) {
            nextPosition.x = getRoleX() + xSpeed;
            return true;
        }
    }
    return false;
}

float GameLayer::getBlockTop(eng::TMXTiledMap* map, float left, float right) const {
    float best = kNoBlock;
    if (!map || !blockGroup) return best;
    float mx = map->getPositionX(), feet = bottom(), inset = shadowBlockInset;
    for (const eng::ValueMap& o : blockGroup->getObjects()) {
        eng::Rect r = objectRect(o);
        float X = mx + r.origin.x, Y2 = r.origin.y + r.size.height;
        if (right >= X + inset && left + inset <= X + r.size.width && Y2 > best && Y2 <= feet)
            best = Y2;
    }
    return best;
}

float GameLayer::getBlockTopNearest(eng::TMXTiledMap* map, float left, float right, float y) const {
    float best = kNoBlock;
    eng::TMXObjectGroup* group = map ? map->getObjectGroup("block") : nullptr;
    if (!group) return best;
    float mx = map->getPositionX(), bestDistance = 0.f;
    bool found = false;
    for (const eng::ValueMap& o : group->getObjects()) {
        eng::Rect r = objectRect(o);
        float X = mx + r.origin.x, Y2 = r.origin.y + r.size.height;
        if (right < X || left > X + r.size.width) continue;
        float d = std::abs(y - Y2);
        if (!found || d < bestDistance) {
            found = true;
            bestDistance = d;
            best = Y2;
        }
    }
    return best;
}

void GameLayer::fillFloor(eng::TMXTiledMap* map) {
    for (eng::Sprite* plank : floorPlanks) removeChild(plank);
    floorPlanks.clear();
    // The distance the rush covers at 60 frames per second, plus one screen.
    floorFillLimit =
        getRoleX() + cfg->rush_speed_coff * speed * rushDuration * 60.f + cfg->win_size.width;

    eng::TMXTiledMap* m = map;
    while (m) {
        eng::TMXObjectGroup* floor = m->getObjectGroup("floor");
        if (!floor) return;
        float mx = m->getPositionX();
        for (const eng::ValueMap& o : floor->getObjects()) {
            eng::Rect r = objectRect(o);
            float X = mx + r.origin.x, E = X + r.size.width - 10.f;
            if (E < getRoleX() || X >= floorFillLimit) continue;
            if (E > floorFillLimit) floorFillLimit = E;
            for (float x = X; x < E;) {
                auto plank = eng::Sprite::createWithSpriteFrameName("fuban.png");
                float w = plank->getContentSize().width;
                if (w <= 0.f) break;  // no plank picture: nothing sensible to lay
                plank->setAnchorPoint({0.f, 1.f});
                plank->setPosition(x, r.origin.y + r.size.height);
                addChild(plank, 1);
                floorPlanks.push_back(plank.get());
                x += w;
            }
        }
        if (floorFillLimit <= rightEdge(m) || !prevMap || !nextMap) return;
        eng::TMXTiledMap* following = m == prevMap ? nextMap : prevMap;
        if (following->getPositionX() <= m->getPositionX()) return;
        floorFillLimit = std::min(floorFillLimit, rightEdge(following));
        m = following;
    }
}
