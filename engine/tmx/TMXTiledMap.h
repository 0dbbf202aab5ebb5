#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Node.h"
#include "tmx/TMXMapInfo.h"
#include "tmx/Value.h"

// A map made with the Tiled editor, as a node: one TMXLayer child per tile layer (in the
// file's order, z = its index, named after the layer) and the object groups. The node's
// origin is the map's lower-left corner; its content size is the map in pixels.
namespace eng {

class TMXLayer;
class TMXObjectGroup;
class TMXTileset;

class TMXTiledMap : public Node {
  public:
    // Reads the map through FileUtils' search paths. A missing, damaged or unsupported file
    // gives null and one log line saying why.
    static std::shared_ptr<TMXTiledMap> create(const std::string& tmxFile);
    // From a map already read (e.g. to build several copies of one fragment).
    static std::shared_ptr<TMXTiledMap> createWithMapInfo(const TMXMapInfo& info);

    TMXTiledMap();
    ~TMXTiledMap() override;

    Size getMapSize() const { return mapSize_; }    // tiles
    Size getTileSize() const { return tileSize_; }  // pixels
    // The first layer or object group of that name, or null. Owned by the map.
    TMXLayer* getLayer(std::string_view name) const;
    TMXObjectGroup* getObjectGroup(std::string_view name) const;
    const std::vector<std::unique_ptr<TMXObjectGroup>>& getObjectGroups() const {
        return objectGroups_;
    }
    const ValueMap& getProperties() const { return properties_; }
    const Value& getProperty(std::string_view name) const { return valueAt(properties_, name); }
    // Every layer back to its tiles in `info`, the data the map was made from.
    void restoreTiles(const TMXMapInfo& info);
    // Properties of the tile a gid shows (flag bits are ignored); empty when it has none.
    const ValueMap& getPropertiesForGID(uint32_t gid) const;

  private:
    void build(const TMXMapInfo& info);

    Size mapSize_;
    Size tileSize_;
    ValueMap properties_;
    std::vector<std::shared_ptr<const TMXTileset>> tilesets_;  // by first gid
    std::vector<TMXLayer*> layers_;                            // children, file order
    std::vector<std::unique_ptr<TMXObjectGroup>> objectGroups_;
};

}  // namespace eng
