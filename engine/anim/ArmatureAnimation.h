#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "anim/Bone.h"

// Plays the movements of one armature: which movement, where in it, how fast, and the events
// it reports. Owned by its armature and advanced by the armature's update with the frame time.
//
// Time runs in frames of the armature's frame rate (dt x frame rate x speed scale per update).
// A movement of duration D runs from frame 0 to frame D: played once it stops on frame D,
// looping it wraps from D back to 0.
//
// Events, all on the main thread inside the armature's update:
// - START at the first update after play()/playWithIndex();
// - frame events on the update that reaches their frame (frame 0 with START; a large step that
//   skips frames still reports every event it passed, once, in frame order, with the frame
//   reached as the current frame; a wrap reports the rest of the lap first);
// - LOOP_COMPLETE each time a looping movement wraps, COMPLETE when a movement played once
//   reaches its end.
// Callbacks may play another movement or stop (the rest of that update is then dropped), and
// may remove the armature from its parent (it lives until the update has returned).
namespace eng {

class Armature;
struct ArmatureData;
struct MovementData;

enum MovementEventType : int { START = 0, COMPLETE = 1, LOOP_COMPLETE = 2 };

class ArmatureAnimation {
  public:
    using MovementEventFunc =
        std::function<void(Armature*, MovementEventType, const std::string& movementID)>;
    using FrameEventFunc = std::function<void(Bone*, const std::string& eventName,
                                              int originFrameIndex, int currentFrameIndex)>;

    ArmatureAnimation(Armature* armature, const ArmatureData* data);
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // Starts a movement from frame 0. durationTo: frames of blending from the current pose
    // (-1 as authored); loop: -1 as authored, 0 once, above 0 looping. An unknown name logs one
    // line and changes nothing.
    void play(std::string_view name, int durationTo = -1, int loop = -1);
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Jump to a frame (clamped to 0..duration) of the current movement and hold / go on
    // playing from there. No events are reported for the jump itself.
    void gotoAndPause(int frameIndex);
    void gotoAndPlay(int frameIndex);
    // Halts playback on the current pose; the movement and frame are kept (resume or
    // gotoAndPlay go on from them).
    void stop();
    void pause();
    void resume();

    bool isPlaying() const { return movement_ && playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return complete_; }
    // Empty before the first play.
    const std::string& getCurrentMovementID() const;
    int getCurrentFrameIndex() const;
    // Duration in frames of the current movement, 0 without one.
    int getRawDuration() const;
    int getMovementCount() const;

    // Multiplies the playback rate (0 holds the pose; negative counts as 0).
    void setSpeedScale(float scale) { speedScale_ = scale > 0.f ? scale : 0.f; }
    float getSpeedScale() const { return speedScale_; }

    // An empty function removes the callback.
    void setMovementEventCallFunc(MovementEventFunc fn) { movementFunc_ = std::move(fn); }
    void setFrameEventCallFunc(FrameEventFunc fn) { frameFunc_ = std::move(fn); }

    // Advances by dt seconds and reports the events passed; called by the armature.
    void update(float dt);
    // Writes the pose at the current time into the bones.
    void applyPose();

  private:
    void startMovement(int index, int durationTo, int loop);
    // Reports the frame events after `from` (or at it, when inclusive) up to `to`; false when a
    // callback changed the playback.
    bool fireFrameEvents(float from, float to, bool fromInclusive, int currentFrame);
    bool fireMovementEvent(MovementEventType type);
    Bone::Pose evaluate(size_t bone) const;

    Armature* armature_;
    const ArmatureData* data_;  // null for an empty armature
    const MovementData* movement_ = nullptr;
    std::vector<int> trackOfBone_;        // per bone: track index in the movement, or -1
    mutable std::vector<size_t> cursor_;  // per bone: key frame found last, to search from
    std::vector<Bone::Pose> blendFrom_;   // per bone: pose when the movement started
    float time_ = 0.f;                    // frames into the movement
    float blendDuration_ = 0.f;           // frames
    float blendElapsed_ = 0.f;
    float speedScale_ = 1.f;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool startPending_ = false;
    unsigned generation_ = 0;  // changes whenever the playback is changed from outside update
    MovementEventFunc movementFunc_;
    FrameEventFunc frameFunc_;
};

}  // namespace eng
