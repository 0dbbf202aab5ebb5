#pragma once

#include <memory>
#include <string>
#include <vector>

#include "anim/ArmatureAnimation.h"
#include "anim/Bone.h"
#include "core/Node.h"

// A skeletal figure or effect built from registered armature data (ArmatureDataManager): bones
// showing sprites of the armature's sheets, moved by its ArmatureAnimation, which the armature
// advances once per frame while it is running.
//
// The content size is the box of the displays in the setup pose; the node's content rectangle
// is that box, so an anchor of (0.5, 1) puts the figure's top centre at its position. The
// default anchor is the centre. getBoundingBox() follows the current pose.
namespace eng {

struct ArmatureData;

class Armature : public Node {
  public:
    // An armature of the registered data of that name. An unknown name gives an empty
    // armature (no bones, no movements) and one log line.
    static std::shared_ptr<Armature> create(const std::string& name);

    explicit Armature(std::shared_ptr<const ArmatureData> data);
    ~Armature() override;

    ArmatureAnimation* getAnimation() { return animation_.get(); }
    const ArmatureAnimation* getAnimation() const { return animation_.get(); }
    Bone* getBone(const std::string& name) const;
    const std::vector<std::unique_ptr<Bone>>& getBones() const { return bones_; }
    // Null for an empty armature.
    const ArmatureData* getArmatureData() const { return data_.get(); }

    // Box of the shown displays in the current pose, in the parent's space; the content
    // rectangle when nothing is shown.
    Rect getBoundingBox() const override;
    // Armature space (bone coordinates) -> node space.
    AffineTransform getArmatureToNodeTransform() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawState& state) override;
    void setGrey(bool grey) override;

    // Recomputes every bone's transform from its pose (parents first).
    void updateBoneTransforms();
    // Stops the playback and stands in the setup pose, as a new armature does: an armature
    // kept for reuse then starts its next movement the way a new one would.
    void resetToSetupPose();

  private:
    std::shared_ptr<const ArmatureData> data_;
    std::vector<std::unique_ptr<Bone>> bones_;  // in data order: parents first
    std::vector<Bone*> drawOrder_;              // by z, then data order
    std::unique_ptr<ArmatureAnimation> animation_;
    Vec2 setupOrigin_;  // lower-left of the setup box in armature space
};

}  // namespace eng
