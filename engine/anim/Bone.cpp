/*
 * Builds a bone's sprites from its data and turns its pose into transforms. The constructor fills
 * two parallel lists, one entry per display, and setPose() or changeDisplayWithIndex() then alters
 * the pose. updateWorldTransform() must follow a pose change, parents before children, because
 * getDisplayTransform() reads the stored result.
 */
#include "anim/Bone.h"

#include <cmath>
#include <numbers>
#include <set>

#include "anim/ArmatureData.h"
#include "nodes/Sprite.h"
#include "platform/Log.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"

namespace eng {
namespace {

// A missing picture is reported once per process, not once per armature made.
void reportMissingFrame(const std::string& name) {
    static std::set<std::string> reported;
    if (reported.insert(name).second)
        logWarning("Armature",
                   "sprite frame \"" + name + "\" is not loaded; its bone draws nothing");
}

}  // namespace

// `data` is kept by reference and must outlive the bone. The parent needs a current world
// transform already, since the constructor computes this bone's from it.
Bone::Bone(Armature* armature, const BoneData& data, Bone* parent)
    : armature_(armature), data_(data), parent_(parent) {
    displays_.reserve(data.displays.size());
    sizes_.reserve(data.displays.size());
    for (const DisplayData& d : data.displays) {
        auto frame = SpriteFrameCache::getInstance().getSpriteFrameByName(d.frameName);
        if (frame) {
            displays_.push_back(Sprite::createWithSpriteFrame(frame));
            sizes_.push_back(frame->getOriginalSize());
        } else {
            reportMissingFrame(d.frameName);
            // A null keeps later displays at the indices the data gives them.
            displays_.push_back(nullptr);
            sizes_.push_back(d.size);
        }
    }
    pose_.displayIndex = data.displayIndex;
    updateWorldTransform();
}

Bone::~Bone() = default;

const std::string& Bone::getName() const {
    return data_.name;
}

void Bone::changeDisplayWithIndex(int index) {
    pose_.displayIndex = (index >= 0 && index < int(displays_.size())) ? index : -1;
}

Sprite* Bone::getDisplay() const {
    int i = pose_.displayIndex;
    // Checked again here because setPose() and the constructor store the index unchecked.
    return (i >= 0 && i < int(displays_.size())) ? displays_[size_t(i)].get() : nullptr;
}

Size Bone::getDisplaySize(int index) const {
    return (index >= 0 && index < int(sizes_.size())) ? sizes_[size_t(index)] : Size();
}

void Bone::updateWorldTransform() {
    // Setup and pose combine by adding angles and offsets and multiplying scales: 30 and 60
    // degrees give 90, scales 2 and 0.5 give 1.
    float rad = (data_.rotation + pose_.rotation) * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(rad), s = std::sin(rad);
    float sx = data_.scaleX * pose_.scaleX, sy = data_.scaleY * pose_.scaleY;
    // Clockwise rotation with y up, as Node does it.
    AffineTransform local{c * sx,
                          -s * sx,
                          s * sy,
                          c * sy,
                          data_.position.x + pose_.offset.x,
                          data_.position.y + pose_.offset.y};
    world_ = parent_ ? parent_->world_ * local : local;
}

AffineTransform Bone::getDisplayTransform() const {
    int i = pose_.displayIndex;
    if (i < 0 || i >= int(sizes_.size())) return world_;
    const Size& size = sizes_[size_t(i)];
    const Vec2& pivot = data_.displays[size_t(i)].pivot;
    // The pivot is a fraction of the size: 0.5, 0.5 on a 100 x 40 picture shifts it by -50, -20,
    // putting its centre on the bone's origin.
    return world_ * AffineTransform::translation(-pivot.x * size.width, -pivot.y * size.height);
}

void Bone::setGrey(bool grey) {
    // Hidden displays are set too, so switching display keeps the grey state.
    for (auto& s : displays_)
        if (s) s->setGrey(grey);
}

}  // namespace eng
