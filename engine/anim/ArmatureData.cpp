/*
 * Looks up bones and movements by exact, case-sensitive name, scanning in file order and returning
 * the index of the first match.
 */
#include "anim/ArmatureData.h"

namespace eng {

int ArmatureData::findBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

int ArmatureData::findMovement(std::string_view movementName) const {
    for (size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == movementName) return int(i);
    return -1;
}

}  // namespace eng
