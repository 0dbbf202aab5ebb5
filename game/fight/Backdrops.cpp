// The two backdrops behind the play field: the far picture and the mid-ground (none, a
// repeated picture, or scattered scenery pieces recycled as they leave the screen). They move
// one unit per step on their own schedules, not with the camera.
#include <algorithm>
#include <cstdlib>

#include "base/Random.h"
#include "config/ContentTables.h"
#include "config/GameCfg.h"
#include "core/Layer.h"
#include "fight/GameCtrl.h"
#include "nodes/Sprite.h"
#include "render/SpriteFrameCache.h"

namespace {

struct PieceSet {
    const char* code;
    const char* sheet;
    std::vector<const char*> pieces;
};

// "UL-c04.png" of the second sheet is not part of its set.
const PieceSet kPieceSets[] = {
    {"1",
     "UL-a01-06.plist",
     {"UL-a01.png", "UL-a02.png", "UL-a03.png", "UL-a04.png", "UL-a05.png", "UL-a06.png"}},
    {"3", "UL-c01-04.plist", {"UL-c01.png", "UL-c02.png", "UL-c03.png"}},
};

const PieceSet* pieceSet(const std::string& code) {
    for (const PieceSet& set : kPieceSets)
        if (code == set.code) return &set;
    return nullptr;
}

const DUNGEON_CFG* stageRow(uint32_t id) {
    return CONFIG::getDungeonCfg(id);
}

// Two copies of a picture overlapping by one unit, the second right behind the first.
void buildRepeated(eng::Layer* layer, const std::string& picture, eng::Sprite*& a,
                   eng::Sprite*& b) {
    auto first = eng::Sprite::create(picture);
    first->setAnchorPoint({0.f, 0.f});
    first->setPosition(0.f, 0.f);
    auto second = eng::Sprite::create(picture);
    second->setAnchorPoint({0.f, 0.f});
    second->setPosition(first->getContentSize().width - 1.f, 0.f);
    layer->addChild(first);
    layer->addChild(second);
    a = first.get();
    b = second.get();
}

// One unit to the left; the copy that has left the screen jumps behind the other.
void stepRepeated(eng::Sprite* a, eng::Sprite* b, float width, float& scroll, int& wraps) {
    scroll += 1.f;
    a->setPositionX(a->getPositionX() - 1.f);
    b->setPositionX(b->getPositionX() - 1.f);
    // A picture one point wide (or none) still wraps once per step instead of dividing by 0.
    const float period = std::max(width - 1.f, 1.f);
    if (static_cast<int>(scroll / period) != wraps) {
        ++wraps;
        (wraps % 2 ? a : b)->setPosition(width - 1.f, 0.f);
    }
}

}  // namespace

float GameCtrl::RandomFloat(float a, float b) {
    const int r = BASE::rand() & 0x7fff;
    return a + (b - a) * (static_cast<float>(r) / 32767.f);
}

std::string GameCtrl::getBGPng() const {
    const DUNGEON_CFG* row = stageRow(stageId);
    return (row ? row->bg : std::string()) + ".png";
}

void GameCtrl::stepInitBgLayer() {
    buildRepeated(bgLayer, getBGPng(), bgSpriteA, bgSpriteB);
    bgScroll = 0.f;
}

void GameCtrl::stepInitMidLayer2() {
    midSpriteA = midSpriteB = nullptr;
    const DUNGEON_CFG* row = stageRow(stageId);
    const std::string mid = row ? row->mid : "0";
    if (mid.empty() || mid[0] == '0') return;
    if (mid[0] >= '1' && mid[0] <= '9') {
        initMidLayer();
        return;
    }
    buildRepeated(midLayer, mid + ".png", midSpriteA, midSpriteB);
    midScroll = 0.f;
}

void GameCtrl::initMidLayer() {
    const DUNGEON_CFG* row = stageRow(stageId);
    const PieceSet* set = row ? pieceSet(row->mid) : nullptr;
    if (!set) return;
    auto& frames = eng::SpriteFrameCache::getInstance();
    if (!frames.isSpriteFramesWithFileLoaded(set->sheet))
        frames.addSpriteFramesWithFile(set->sheet);
    for (const char* name : set->pieces) {
        auto piece = eng::Sprite::createWithSpriteFrameName(name);
        piece->setAnchorPoint({0.5f, 0.f});
        piece->setTag(0);
        midPool.push_back(piece);
    }
    const float W = cfg->win_size.width;
    for (float x = static_cast<float>(BASE::rand() % 300); x < W; x += RandomFloat(200.f, 400.f)) {
        auto piece =
            eng::Sprite::createWithSpriteFrameName(set->pieces[BASE::rand() % set->pieces.size()]);
        piece->setAnchorPoint({0.5f, 0.f});
        piece->setTag(0);
        piece->setPosition(x, RandomFloat(cfg->mid_png_min_y, cfg->mid_png_max_y));
        midLayer->addChild(piece, 0);
    }
}

void GameCtrl::updateBgLayer(float) {
    if (frozen || !bgSpriteA) return;
    if (bgWidth == 0.f) bgWidth = bgSpriteA->getContentSize().width;
    stepRepeated(bgSpriteA, bgSpriteB, bgWidth, bgScroll, bgWraps);
}

void GameCtrl::updateMidLayer(float) {
    if (frozen) return;
    if (midSpriteA) {
        updateMidLayer2();
        return;
    }
    eng::Node* past = nullptr;
    for (const eng::NodePtr& child : midLayer->getChildren()) {
        child->setPositionX(child->getPositionX() - 1.f);
        if (child->getPositionX() + child->getContentSize().width < 0.f) past = child.get();
    }
    if (!past || midPool.empty()) return;
    auto kept = std::static_pointer_cast<eng::Sprite>(past->getShared());
    midLayer->removeChild(past);
    midPool.push_back(kept);
    const size_t i = static_cast<unsigned>(BASE::rand()) % midPool.size();
    auto next = midPool[i];
    // Drawn one after the other: argument order is up to the compiler, and replays need the
    // same draws on every build.
    const float x = cfg->win_size.width + static_cast<float>(BASE::rand() % 100);
    const float y = RandomFloat(cfg->mid_png_min_y, cfg->mid_png_max_y);
    next->setPosition(x, y);
    midLayer->addChild(next, 0);
    midPool.erase(midPool.begin() + static_cast<long>(i));
}

void GameCtrl::updateMidLayer2() {
    if (midWidth == 0.f) midWidth = midSpriteA->getContentSize().width;
    stepRepeated(midSpriteA, midSpriteB, midWidth, midScroll, midWraps);
}
