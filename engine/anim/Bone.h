#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"

// One bone of an armature: where the animation puts it this frame and which of its displays
// (sprites of the armature's sheets) it shows. Bones belong to their armature and live as long
// as it; frame-event callbacks receive the bone the event is attached to.
namespace eng {

class Armature;
class Sprite;
struct BoneData;

class Bone {
  public:
    // The animated offset from the setup pose (see KeyFrame).
    struct Pose {
        Vec2 offset;
        float rotation = 0.f;
        float scaleX = 1.f, scaleY = 1.f;
        Color3B color = Color3B::white();
        uint8_t opacity = 255;
        int displayIndex = -1;
    };

    Bone(Armature* armature, const BoneData& data, Bone* parent);
    ~Bone();
    Bone(const Bone&) = delete;
    Bone& operator=(const Bone&) = delete;

    Armature* getArmature() const { return armature_; }
    const std::string& getName() const;
    Bone* getParentBone() const { return parent_; }
    const BoneData& getBoneData() const { return data_; }

    // The display shown (-1: none). A change by hand lasts until the animation next poses the
    // bone (its next update while a movement plays).
    int getDisplayIndex() const { return pose_.displayIndex; }
    void changeDisplayWithIndex(int index);
    // The sprite of the shown display, or null.
    Sprite* getDisplay() const;
    // Size of a display: its sprite frame's original size, or the file's size while the frame
    // is not loaded.
    Size getDisplaySize(int index) const;

    const Pose& getPose() const { return pose_; }
    void setPose(const Pose& pose) { pose_ = pose; }
    // Bone space -> armature space, as of the last pose update.
    const AffineTransform& getWorldTransform() const { return world_; }
    // Recomputes the world transform from the pose; the parent must be up to date.
    void updateWorldTransform();
    // Display space (the picture's pixels, origin lower-left) -> armature space.
    AffineTransform getDisplayTransform() const;

    void setGrey(bool grey);

  private:
    Armature* armature_;
    const BoneData& data_;
    Bone* parent_;
    std::vector<std::shared_ptr<Sprite>> displays_;  // one per display of the data; may be empty
    std::vector<Size> sizes_;
    Pose pose_;
    AffineTransform world_;
};

}  // namespace eng
