#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Geometry.h"

// The parsed contents of one armature file (".ExportJson"): the skeleton with its displays and
// the movements that animate it. Immutable once parsed; armatures share it. Frame numbers count
// frames of the armature's own frame rate; positions are armature units with y up, rotations
// degrees clockwise. The file format is described in docs/formats/armature.md.
namespace eng {

// One picture a bone can show: a sprite frame of the armature's sheets.
struct DisplayData {
    std::string frameName;
    Vec2 pivot{0.5f, 0.5f};  // the joint, as a fraction of the picture (0,0 lower-left)
    Size size;               // intended size; used while the frame is not loaded
};

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 for a root bone
    // Setup pose, relative to the parent bone (or to the armature origin for a root).
    Vec2 position;
    float rotation = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
    int z = 0;  // drawing order; equal z keeps file order
    std::vector<DisplayData> displays;
    int displayIndex = 0;  // shown in the setup pose; -1 shows nothing
};

enum class TweenType : uint8_t { Linear, EaseIn, EaseOut, EaseInOut, Step };

// A key of one bone's track: an offset from the bone's setup pose reached at `frame`. Position
// and rotation add to the setup pose, scales multiply it.
struct KeyFrame {
    static constexpr int KEEP_DISPLAY = -2;  // show the bone's setup display

    int frame = 0;
    Vec2 offset;
    float rotation = 0.f;
    float scaleX = 1.f, scaleY = 1.f;
    Color3B color = Color3B::white();
    uint8_t opacity = 255;
    int displayIndex = KEEP_DISPLAY;      // -1 hides the bone
    TweenType tween = TweenType::Linear;  // how the values move towards the next key
};

struct BoneTrack {
    int bone = 0;
    std::vector<KeyFrame> frames;  // strictly ascending frame numbers, at least one key
};

struct FrameEventData {
    int frame = 0;
    std::string name;
    int bone = 0;
};

struct MovementData {
    std::string name;
    int duration = 1;    // frames; the movement runs from frame 0 to this frame
    bool loop = false;   // as authored; play() may override it
    int durationTo = 0;  // frames of blending from the previous pose when played as authored
    std::vector<BoneTrack> tracks;
    std::vector<FrameEventData> events;  // ascending frame numbers, each below the duration
};

struct SheetData {
    std::string png;
    std::string plist;
};

struct ArmatureData {
    std::string name;
    float frameRate = 60.f;
    std::vector<SheetData> sheets;
    std::vector<BoneData> bones;  // parents before their children
    std::vector<MovementData> movements;

    int findBone(const std::string& boneName) const;        // -1 when absent
    int findMovement(std::string_view movementName) const;  // -1 when absent
};

}  // namespace eng
