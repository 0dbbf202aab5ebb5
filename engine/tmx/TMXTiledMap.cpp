/*
 * Turns map data into a node whose children draw the tile layers, then answers lookups by name and
 * by gid. Loading from a file resolves the path, reads the text and parses it into a temporary
 * TMXMapInfo; from there both factories share one route, which makes an empty node and fills it
 * once through build(). The sorted tileset list is handed to each layer as it is created and is
 * searched again for tile properties, so it has to be complete before the first layer exists.
 */
#include "tmx/TMXTiledMap.h"

#include <algorithm>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "tmx/TMXLayer.h"
#include "tmx/TMXObjectGroup.h"
#include "tmx/TMXParser.h"
#include "tmx/TMXTileset.h"

namespace eng {

std::shared_ptr<TMXTiledMap> TMXTiledMap::create(const std::string& tmxFile) {
    FileUtils& files = FileUtils::getInstance();
    std::string path = files.fullPathForFilename(tmxFile);
    // An unresolved name skips the read, so it ends in the same "not found" line as a file that
    // cannot be read.
    std::optional<std::string> text = path.empty() ? std::nullopt : files.getStringFromFile(path);
    if (!text) {
        logError("tmx", "map '" + tmxFile + "' not found");
        return nullptr;
    }
    TMXMapInfo info;
    std::string error;
    // The parser calls this for external tilesets while parse() runs, so capturing the singleton
    // by reference is enough.
    auto reader = [&files](const std::string& p) { return files.getStringFromFile(p); };
    if (!TMXParser::parse(*text, path, reader, info, error)) {
        logError("tmx", "map '" + tmxFile + "' cannot be loaded: " + error);
        return nullptr;
    }
    return createWithMapInfo(info);
}

std::shared_ptr<TMXTiledMap> TMXTiledMap::createWithMapInfo(const TMXMapInfo& info) {
    auto map = std::make_shared<TMXTiledMap>();
    map->build(info);
    return map;
}

TMXTiledMap::TMXTiledMap() = default;
TMXTiledMap::~TMXTiledMap() = default;

void TMXTiledMap::build(const TMXMapInfo& info) {
    mapSize_ = {float(info.width), float(info.height)};
    tileSize_ = info.tileSize;
    properties_ = info.properties;
    setContentSize({mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height});
    for (const TMXTilesetInfo& ts : info.tilesets)
        tilesets_.push_back(std::make_shared<const TMXTileset>(ts));
    // getPropertiesForGID() walks this list from the back and stops at the first set that starts
    // at or below the gid, which is right only in ascending order.
    std::sort(tilesets_.begin(), tilesets_.end(), [](const auto& a, const auto& b) {
        return a->getInfo().firstGid < b->getInfo().firstGid;
    });
    int z = 0;
    for (const TMXLayerInfo& li : info.layers) {
        auto layer = TMXLayer::create(li, tileSize_, tilesets_);
        layer->setPosition(li.offset);
        // A plain pointer that owns nothing: it stays valid only as long as the layer is kept
        // alive elsewhere, here as a child of this node.
        layers_.push_back(layer.get());
        addChild(layer, z++);
    }
    for (const TMXObjectGroupInfo& g : info.objectGroups)
        objectGroups_.push_back(std::make_unique<TMXObjectGroup>(g));
}

// Layers and data are paired by index, not by name, so `info` must list its layers in the order
// used by build(). If the counts differ, the surplus on either side is left alone.
void TMXTiledMap::restoreTiles(const TMXMapInfo& info) {
    for (size_t i = 0; i < layers_.size() && i < info.layers.size(); ++i)
        layers_[i]->restoreTiles(info.layers[i]);
}

TMXLayer* TMXTiledMap::getLayer(std::string_view name) const {
    for (TMXLayer* layer : layers_)
        if (layer->getLayerName() == name) return layer;
    return nullptr;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(std::string_view name) const {
    for (const auto& g : objectGroups_)
        if (g->getGroupName() == name) return g.get();
    return nullptr;
}

const ValueMap& TMXTiledMap::getPropertiesForGID(uint32_t gid) const {
    static const ValueMap kEmpty;
    // The flag bits sit in the same integer as the gid; left in, they would make it larger than
    // any real first gid and select the last set.
    gid &= ~kTMXFlagsMask;
    // With sets starting at 1 and 101, gid 105 stops at the second set as local id 4, while gid 50
    // skips it and becomes local id 49 of the first. A gid below every first gid falls out of the
    // loop to the empty map.
    for (auto it = tilesets_.rbegin(); it != tilesets_.rend(); ++it) {
        const TMXTilesetInfo& ts = (*it)->getInfo();
        if (ts.firstGid > gid) continue;
        auto p = ts.tileProperties.find(gid - ts.firstGid);
        return p == ts.tileProperties.end() ? kEmpty : p->second;
    }
    return kEmpty;
}

}  // namespace eng
