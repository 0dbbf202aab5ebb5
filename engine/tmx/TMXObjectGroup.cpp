/*
 * Looks objects up by name from the front, falling back to one shared empty map.
 */
#include "tmx/TMXObjectGroup.h"

namespace eng {

const ValueMap& TMXObjectGroup::getObject(std::string_view name) const {
    static const ValueMap kEmpty;
    for (const ValueMap& o : info_.objects)
        if (valueAt(o, "name").asString() == name) return o;
    return kEmpty;
}

}  // namespace eng
