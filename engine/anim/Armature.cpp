/*
 * Builds a tree of bones from shared armature data, plays it through an ArmatureAnimation and
 * draws the bones' sprites. Each scheduled update advances the animation, which sets the bone
 * poses and calls back updateBoneTransforms(); draw() and getBoundingBox() then read the resulting
 * transforms. Bone coordinates are shifted by the corner of the setup box on their way to node
 * space.
 */
#include "anim/Armature.h"

#include <algorithm>

#include "anim/ArmatureData.h"
#include "anim/ArmatureDataManager.h"
#include "core/Director.h"
#include "core/Scheduler.h"
#include "nodes/Sprite.h"
#include "platform/Log.h"

namespace eng {
namespace {

// Union of the shown displays' boxes in armature space; false when nothing is shown.
bool displayBox(const std::vector<std::unique_ptr<Bone>>& bones, Rect& box) {
    bool any = false;
    for (const auto& bone : bones) {
        Size size = bone->getDisplaySize(bone->getDisplayIndex());
        // Hidden or empty displays are left out, as their position would otherwise stretch the
        // box.
        if (bone->getDisplayIndex() < 0 || size.width <= 0.f || size.height <= 0.f) continue;
        Rect r = bone->getDisplayTransform().applyRect(Rect(0.f, 0.f, size.width, size.height));
        // The first box replaces whatever the caller passed in, which must not count.
        box = any ? box.unionWithRect(r) : r;
        any = true;
    }
    return any;
}

}  // namespace

std::shared_ptr<Armature> Armature::create(const std::string& name) {
    auto data = ArmatureDataManager::getInstance().getArmatureData(name);
    if (!data)
        logWarning("Armature",
                   "no armature data named \"" + name + "\" is registered; the armature is empty");
    auto armature = std::make_shared<Armature>(std::move(data));
    armature->setName(name);
    return armature;
}

Armature::Armature(std::shared_ptr<const ArmatureData> data) : data_(std::move(data)) {
    if (data_) {
        bones_.reserve(data_->bones.size());
        // The parent is looked up among bones already built, so the data must list a parent before
        // its children.
        for (const BoneData& b : data_->bones)
            bones_.push_back(std::make_unique<Bone>(
                this, b, b.parent >= 0 ? bones_[size_t(b.parent)].get() : nullptr));
        for (const auto& b : bones_) drawOrder_.push_back(b.get());
        // Stable, so bones of equal z keep data order: z values 5, 1, 5 draw as second, first,
        // third.
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(), [](const Bone* a, const Bone* b) {
            return a->getBoneData().z < b->getBoneData().z;
        });
        Rect box;
        if (displayBox(bones_, box)) {
            setupOrigin_ = box.origin;
            setContentSize(box.size);
        }
    }
    animation_ = std::make_unique<ArmatureAnimation>(this, data_.get());
    setAnchorPoint({0.5f, 0.5f});
}

Armature::~Armature() = default;

Bone* Armature::getBone(const std::string& name) const {
    for (const auto& b : bones_)
        if (b->getName() == name) return b.get();
    return nullptr;
}

// Moves the lower-left corner of the setup box to the node's origin: with a corner at (-40, -10),
// that bone point lands on (0, 0).
AffineTransform Armature::getArmatureToNodeTransform() const {
    return AffineTransform::translation(-setupOrigin_.x, -setupOrigin_.y);
}

Rect Armature::getBoundingBox() const {
    Rect box;
    if (!displayBox(bones_, box)) return Node::getBoundingBox();
    return (getNodeToParentTransform() * getArmatureToNodeTransform()).applyRect(box);
}

void Armature::onEnter() {
    Node::onEnter();
    // Re-entering keeps the existing schedule (rescheduling inside a tick would skip a frame).
    if (!Director::getInstance().getScheduler().isUpdateScheduled(this)) scheduleUpdate();
}

void Armature::update(float dt) {
    animation_->update(dt);
}

void Armature::draw(Renderer& renderer, const DrawState& state) {
    const AffineTransform base = state.transform * getArmatureToNodeTransform();
    for (Bone* bone : drawOrder_) {
        Sprite* sprite = bone->getDisplay();
        const Bone::Pose& pose = bone->getPose();
        if (!sprite || pose.opacity == 0) continue;
        DrawState s;
        s.transform = base * bone->getDisplayTransform();
        // Products are formed as int and divided by 255, so 255 leaves the other factor unchanged
        // and 128 with 128 gives 64.
        s.opacity = uint8_t(state.opacity * pose.opacity / 255);
        s.color = {uint8_t(state.color.r * pose.color.r / 255),
                   uint8_t(state.color.g * pose.color.g / 255),
                   uint8_t(state.color.b * pose.color.b / 255)};
        sprite->draw(renderer, s);
    }
}

void Armature::setGrey(bool grey) {
    Node::setGrey(grey);
    for (const auto& b : bones_) b->setGrey(grey);
}

// Needed after a batch of setPose() calls, before the transforms are read.
void Armature::updateBoneTransforms() {
    for (const auto& b : bones_) b->updateWorldTransform();
}

void Armature::resetToSetupPose() {
    // Stopping first also makes an animation update that is waiting on a callback return without
    // posing the bones over the setup pose.
    animation_->stop();
    for (const auto& b : bones_) {
        Bone::Pose setup;
        setup.displayIndex = b->getBoneData().displayIndex;
        b->setPose(setup);
    }
    updateBoneTransforms();
}

}  // namespace eng
