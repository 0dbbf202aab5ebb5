// Coins: tiles of each fragment's "coin" layer, collected by touch, or pulled out of the layer
// and flown to the hero while the magnet runs.
#include "play/GameLayer.h"

#include <algorithm>
#include <cmath>

#include "anim/Armature.h"
#include "config/GameCfg.h"
#include "config/Sound.h"
#include "config/Tasks.h"
#include "nodes/Sprite.h"
#include "play/CoinValue.h"
#include "tmx/TMXLayer.h"
#include "tmx/TMXTiledMap.h"

namespace {
const eng::Vec2 kParked{-1000.f, -1000.f};
// Enough for the coins a magnet usually has in the air at once.
constexpr size_t kPreparedCoinSprites = 64;
}  // namespace

// Creates a fixed set of pick-up effects, which checkCoin uses in turn, and fills the pool of coin
// sprites in advance.
void GameLayer::createCoinEffectArm() {
    for (eng::Armature*& slot : coinEffectArms) {
        auto arm = eng::Armature::create("TXGetcoin");
        arm->setAnchorPoint({0.5f, 0.5f});
        arm->setPosition(kParked);
        addChild(arm, 2);
        slot = arm.get();
    }
    freeCoins.reserve(kPreparedCoinSprites);
    // A negative grid setting would turn into a huge size when cast, so it is raised to 0 first.
    magnetColumns.reserve(static_cast<size_t>(std::max(0, cfg->magnet_grid)));
    idleCoinSprites.reserve(kPreparedCoinSprites);
    for (size_t i = 0; i < kPreparedCoinSprites; ++i) parkCoinSprite(newCoinSprite());
}

eng::Sprite* GameLayer::newCoinSprite() {
    auto coin = eng::Sprite::create();
    addChild(coin, 2);
    return coin.get();
}

// An empty pool grows by one sprite. parkCoinSprite puts that one back as well, so the pool keeps
// the larger size.
eng::Sprite* GameLayer::takeIdleCoinSprite() {
    if (idleCoinSprites.empty()) return newCoinSprite();
    eng::Sprite* coin = idleCoinSprites.back();
    idleCoinSprites.pop_back();
    return coin;
}

// The sprite stays a child of the layer, merely hidden. Whoever takes it again has to set
// position, scale and visibility, as updateMagnet does.
void GameLayer::parkCoinSprite(eng::Sprite* coin) {
    coin->setPosition(kParked);
    coin->setVisible(false);
    idleCoinSprites.push_back(coin);
}

// Tile rows count from the top while y grows upwards. With 10 rows of height 32, row 0 lies at y
// 288 and row 9 at 0. The result is relative to the map, so callers add the map's x.
eng::Vec2 GameLayer::tileCoordLeftTop(eng::TMXTiledMap* map, eng::Vec2 tile) const {
    eng::Size ts = map->getTileSize();
    return {ts.width * tile.x, (map->getMapSize().height - 1.f - tile.y) * ts.height};
}

void GameLayer::collectCoin(bool kindA) {
    if (kindA) {
        ++coinCountA;
        CONFIG::incTaskCompleteCount(CONFIG::TASK_COIN_A, 0);
    } else {
        ++coinCountB;
        CONFIG::incTaskCompleteCount(CONFIG::TASK_COIN_B, 0);
    }
    events.coinsChanged(coinsPaid(coinCountA, coinCountB));
}

void GameLayer::checkCoin(const eng::Rect& rect, eng::TMXLayer* layer) {
    float mx = curMap->getPositionX();
    float w = curMap->getTileSize().width, h = curMap->getTileSize().height;
    int W = static_cast<int>(curMap->getMapSize().width);
    int H = static_cast<int>(curMap->getMapSize().height);
    // Has to stay ahead of the divisions below.
    if (w <= 0.f || h <= 0.f) return;

    float rx = rect.origin.x - mx;
    // Layer x becomes map columns, with c1 exclusive. With the map at -320, tiles 32 wide and a
    // rectangle at x 100 of width 60, rx is 420 and columns 13 and 14 are tested.
    int c0 = static_cast<int>(rx / w), c1 = static_cast<int>((rx + rect.size.width) / w);
    float P = h * static_cast<float>(H);
    // Measured down from the map's top edge. For 10 rows of 32, a rectangle from y 64 to 160 gives
    // r0 = 5 and r1 = 8, so rows 5 to 7.
    int r0 = static_cast<int>((P - (rect.origin.y + rect.size.height)) / h);
    int r1 = static_cast<int>((P - rect.origin.y) / h);
    for (int c = c0; c < c1; ++c) {
        for (int r = r0; r < r1; ++r) {
            if (c < 0 || r < 0 || r >= H || c >= W) continue;
            eng::Vec2 tile(static_cast<float>(c), static_cast<float>(r));
            uint32_t gid = layer->getTileGIDAt(tile);
            if (gid == 0) continue;
            eng::Armature* effect = coinEffectArms[coinEffectIndex];
            effect->setPosition(tileCoordLeftTop(curMap, tile) + eng::Vec2(mx, 0.f));
            effect->getAnimation()->play("getcoin", -1, 0);
            coinEffectIndex = (coinEffectIndex + 1) % coinEffectArms.size();
            CONFIG::playEffect("music/getcoin.ogg");
            // Taken off the map, so the same coin is not counted again in the next frame.
            layer->removeTileAt(tile);
            collectCoin(gid % 2 == 0);
        }
    }
}

// Lifts coins out of the layer, from the hero's column on for magnet_grid columns and over the
// full height, and hands them to checkFreeCoin as flying sprites. They are counted when they
// arrive, not here.
void GameLayer::updateMagnet(eng::TMXLayer* layer) {
    float mx = curMap->getPositionX();
    float w = curMap->getTileSize().width;
    float W = curMap->getMapSize().width;
    int H = static_cast<int>(curMap->getMapSize().height);
    if (w <= 0.f) return;
    float c0 = (getRoleX() - mx) / w;
    // The grid's columns, the same for every row: found once, not once a tile.
    magnetColumns.clear();
    for (int j = 0; j < cfg->magnet_grid; ++j) {
        const float c = c0 + static_cast<float>(j);
        if (c >= W) break;
        magnetColumns.push_back(layer->columnOf(c));
    }
    for (int r = 0; r < H; ++r) {
        const long row = layer->rowOf(static_cast<float>(r));
        for (size_t j = 0; j < magnetColumns.size(); ++j) {
            uint32_t gid = layer->gidAtCell(magnetColumns[j], row);
            if (gid == 0) continue;
            eng::Vec2 tile(c0 + static_cast<float>(j), static_cast<float>(r));
            int prize = eng::valueAt(curMap->getPropertiesForGID(gid), "prize").asInt();
            // A tile whose "prize" is missing or 0 is not pulled and stays in the layer.
            if (prize == 0) continue;
            eng::Sprite* coin = takeIdleCoinSprite();
            if (!layer->takeTileInto(tile, *coin)) {
                // Without this the unused sprite would be lost to the pool.
                parkCoinSprite(coin);
                continue;
            }
            eng::Vec2 p = coin->getPosition();
            // The sprite's position is relative to the map, but the sprite belongs to the layer,
            // so the map's x is added.
            coin->setPosition(p.x + mx, p.y);
            coin->setScale(0.8f);
            coin->setVisible(true);
            coin->moveToFrontOfItsZ();  // drawn over what came before, as a new sprite would
            freeCoins.push_back({coin, prize});
        }
    }
    freeCoinCount = freeCoins.size();
}

void GameLayer::checkFreeCoin(float dt, const eng::Rect& /*rect*/, eng::TMXLayer* /*layer*/) {
    // Coins fly to the hero's feet.
    if (!coinTargetDrop) coinTargetDrop = roleScale * heroMotion.height;
    eng::Vec2 hero = roleArm->getPosition();
    eng::Vec2 target = hero - eng::Vec2(0.f, *coinTargetDrop);
    for (auto it = freeCoins.begin(); it != freeCoins.end();) {
        eng::Sprite* coin = it->sprite;
        eng::Vec2 p = coin->getPosition();
        // Covers a share of the remaining way, so coins start fast and slow down: at dt 0.02 a
        // coin 200 away moves 20, then 18.
        p += (target - p) * (dt * 5.f);
        coin->setPosition(p);
        // Nearness is measured to the hero's position, not to the feet. A coin level with or left
        // of the hero counts as well, so none is left trailing behind.
        bool reached = p.distance(hero) < 0.8f * roleScale * heroMotion.height || p.x <= hero.x;
        if (!reached) {
            ++it;
            continue;
        }
        collectCoin(it->prize == 1);
        parkCoinSprite(coin);
        it = freeCoins.erase(it);
        --freeCoinCount;
        CONFIG::playEffect("music/getcoin.ogg");
    }
}
