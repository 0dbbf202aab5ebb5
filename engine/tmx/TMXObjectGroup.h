#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tmx/TMXMapInfo.h"
#include "tmx/Value.h"

// An object group of a map: a named list of objects, each a property map. An object's "x", "y"
// are its lower-left corner in map pixels with y up (its top is y + height); "width",
// "height", "rotation" are floats, "id" (and "gid" for tile objects) ints, "name" and "type"
// texts (the type falls back to the class Tiled 1.9 wrote); the object's own properties sit
// beside them. Owned by its TMXTiledMap.
namespace eng {

class TMXObjectGroup {
  public:
    explicit TMXObjectGroup(TMXObjectGroupInfo info) : info_(std::move(info)) {}

    const std::string& getGroupName() const { return info_.name; }
    const ValueMap& getProperties() const { return info_.properties; }
    const Value& getProperty(std::string_view name) const {
        return valueAt(info_.properties, name);
    }
    // In the order of the file.
    const std::vector<ValueMap>& getObjects() const { return info_.objects; }
    // The first object named `name`, or an empty map.
    const ValueMap& getObject(std::string_view name) const;

  private:
    TMXObjectGroupInfo info_;
};

}  // namespace eng
