/*
 * Plays key-framed movements on an armature's bones and reports movement and frame events as they
 * are reached. Starting a movement saves the bones' current poses for the blend, resets the
 * playback state and poses the bones at once; each update then moves time on, fires the events
 * passed and poses the bones again. Time, durations and blend lengths are counted in frames, not
 * seconds. Callbacks may start, stop or pause playback from inside an update, so every such call
 * raises generation_, and the update gives up as soon as it sees the number changed.
 */
#include "anim/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "anim/Armature.h"
#include "anim/ArmatureData.h"
#include "platform/Log.h"

namespace eng {
namespace {

// Frame times are sums of float steps; this much short of a frame counts as reaching it.
constexpr float FRAME_EPSILON = 1e-3f;
// Laps reported at most per update when a huge step spans many loops; the rest are skipped.
constexpr int MAX_LAPS_PER_UPDATE = 64;

// Bends progress t (0..1) between two key frames. EaseInOut joins two parabolas at the middle:
// 0.25 gives 0.125 and 0.75 gives 0.875. Step stays at 0, which holds the earlier key.
float ease(TweenType type, float t) {
    switch (type) {
        case TweenType::Linear:
            return t;
        case TweenType::EaseIn:
            return t * t;
        case TweenType::EaseOut:
            return t * (2.f - t);
        case TweenType::EaseInOut:
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case TweenType::Step:
            return 0.f;
    }
    return t;
}

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

uint8_t lerp8(uint8_t a, uint8_t b, float t) {
    // Most colours and opacities hold between key frames: no rounding needed for those.
    if (a == b && std::isfinite(t)) return a;
    // Rounds to nearest, so halfway from 0 to 255 (127.5) gives 128; the clamp keeps the result
    // within a byte before the cast.
    return uint8_t(std::clamp(std::lround(lerp(float(a), float(b), t)), 0L, 255L));
}

Bone::Pose mix(const Bone::Pose& a, const Bone::Pose& b, float t) {
    Bone::Pose p;
    p.offset = {lerp(a.offset.x, b.offset.x, t), lerp(a.offset.y, b.offset.y, t)};
    p.rotation = lerp(a.rotation, b.rotation, t);
    p.scaleX = lerp(a.scaleX, b.scaleX, t);
    p.scaleY = lerp(a.scaleY, b.scaleY, t);
    p.color = {lerp8(a.color.r, b.color.r, t), lerp8(a.color.g, b.color.g, t),
               lerp8(a.color.b, b.color.b, t)};
    p.opacity = lerp8(a.opacity, b.opacity, t);
    // A display cannot be interpolated, so the target's is taken at once; evaluate() puts the
    // earlier one back when mixing two key frames.
    p.displayIndex = b.displayIndex;
    return p;
}

Bone::Pose poseOf(const KeyFrame& k, int setupDisplay) {
    Bone::Pose p;
    p.offset = k.offset;
    p.rotation = k.rotation;
    p.scaleX = k.scaleX;
    p.scaleY = k.scaleY;
    p.color = k.color;
    p.opacity = k.opacity;
    p.displayIndex = k.displayIndex == KeyFrame::KEEP_DISPLAY ? setupDisplay : k.displayIndex;
    return p;
}

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature, const ArmatureData* data)
    : armature_(armature), data_(data) {
    size_t n = data ? data->bones.size() : 0;
    // -1 marks a bone the current movement has no track for.
    trackOfBone_.assign(n, -1);
    cursor_.assign(n, 0);
    blendFrom_.resize(n);
}

void ArmatureAnimation::play(std::string_view name, int durationTo, int loop) {
    if (!data_) return;  // an empty armature; its creation was reported
    int index = data_->findMovement(name);
    if (index < 0) {
        logWarning("Armature", "armature \"" + data_->name + "\" has no movement \"" +
                                   std::string(name) + "\"");
        // The movement already playing, if there is one, goes on untouched.
        return;
    }
    startMovement(index, durationTo, loop);
}

void ArmatureAnimation::playWithIndex(int index, int durationTo, int loop) {
    if (!data_) return;
    if (index < 0 || index >= int(data_->movements.size())) {
        logWarning("Armature", "armature \"" + data_->name + "\" has no movement number " +
                                   std::to_string(index));
        return;
    }
    startMovement(index, durationTo, loop);
}

void ArmatureAnimation::startMovement(int index, int durationTo, int loop) {
    const auto& bones = armature_->getBones();
    // Taken before anything is reset: if a blend is still under way, the new one starts from the
    // half-blended pose on screen and the figure does not jump.
    for (size_t i = 0; i < bones.size(); ++i) blendFrom_[i] = bones[i]->getPose();
    movement_ = &data_->movements[size_t(index)];
    std::fill(trackOfBone_.begin(), trackOfBone_.end(), -1);
    for (size_t t = 0; t < movement_->tracks.size(); ++t)
        trackOfBone_[size_t(movement_->tracks[t].bone)] = int(t);
    std::fill(cursor_.begin(), cursor_.end(), 0);
    // Negative arguments mean the movement's own setting; a loop of 0 plays once and a positive
    // one repeats.
    loop_ = loop < 0 ? movement_->loop : loop > 0;
    blendDuration_ = float(durationTo < 0 ? movement_->durationTo : durationTo);
    blendElapsed_ = 0.f;
    time_ = 0.f;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    // START and the events of frame 0 wait for the first update, so no callback runs inside
    // play().
    startPending_ = true;
    ++generation_;
    applyPose();
}

void ArmatureAnimation::gotoAndPause(int frameIndex) {
    if (!movement_) return;
    time_ = float(std::clamp(frameIndex, 0, movement_->duration));
    // Ends a blend in progress, so the pose shown is exactly that of the requested frame.
    blendDuration_ = 0.f;
    playing_ = true;
    paused_ = true;
    complete_ = false;
    ++generation_;
    applyPose();
}

void ArmatureAnimation::gotoAndPlay(int frameIndex) {
    // Unless the start is still pending, an event on the frame jumped to is not reported, because
    // the next update counts only events after its starting time.
    gotoAndPause(frameIndex);
    paused_ = false;
}

void ArmatureAnimation::stop() {
    // The movement, time and pose are kept, so resume() can carry on from here if the movement had
    // not completed.
    playing_ = false;
    startPending_ = false;
    ++generation_;
}

void ArmatureAnimation::pause() {
    paused_ = true;
    ++generation_;
}

void ArmatureAnimation::resume() {
    paused_ = false;
    if (movement_ && !complete_) playing_ = true;
    ++generation_;
}

const std::string& ArmatureAnimation::getCurrentMovementID() const {
    static const std::string none;
    return movement_ ? movement_->name : none;
}

int ArmatureAnimation::getCurrentFrameIndex() const {
    // The tolerance hides float drift: a time of 4.9995 is already frame 5.
    return movement_ ? int(std::floor(time_ + FRAME_EPSILON)) : 0;
}

int ArmatureAnimation::getRawDuration() const {
    return movement_ ? movement_->duration : 0;
}

int ArmatureAnimation::getMovementCount() const {
    return data_ ? int(data_->movements.size()) : 0;
}

void ArmatureAnimation::update(float dt) {
    if (!isPlaying()) return;
    // A callback may remove the armature from its parent; keep it alive until we are done.
    auto keepAlive = armature_->weak_from_this().lock();
    // Compared after callbacks to learn whether one of them took over the playback.
    const unsigned generation = generation_;
    bool fromInclusive = false;  // whether an event exactly at `from` is still due
    if (startPending_) {
        startPending_ = false;
        fromInclusive = true;  // frame 0 is reached by this first update
        if (!fireMovementEvent(START) || generation != generation_) return;
    }
    // Seconds to frames: at 30 frames a second and speed 1, a dt of 1/60 advances half a frame.
    const float step = dt * data_->frameRate * speedScale_;
    const float duration = float(movement_->duration);
    blendElapsed_ += step;
    float from = time_;
    float to = time_ + step;

    if (!loop_) {
        if (to + FRAME_EPSILON >= duration) {
            // The final state is set before the callbacks run, so they see a finished movement and
            // may start another.
            time_ = duration;
            playing_ = false;
            complete_ = true;
            if (!fireFrameEvents(from, duration, fromInclusive, movement_->duration)) return;
            applyPose();
            // Comes last, after the final pose is applied: a movement started by this callback
            // blends from that pose, and nothing here overwrites it afterwards.
            fireMovementEvent(COMPLETE);
            return;
        }
        time_ = to;
        if (!fireFrameEvents(from, to, fromInclusive, getCurrentFrameIndex())) return;
        applyPose();
        return;
    }

    // With duration 10, time 8 and a step of 25, `to` is 33: 3 laps and a new time of 3. A `to` of
    // 9.9995 already counts as a lap and would leave -0.0005, hence the floor at 0.
    const double laps = std::floor((double(to) + FRAME_EPSILON) / duration);
    time_ = std::max(float(double(to) - laps * duration), 0.f);
    const int current = getCurrentFrameIndex();
    const int reported = int(std::min(laps, double(MAX_LAPS_PER_UPDATE)));
    // In that example the events of 8 to 10, then of two full rounds, are fired here, each
    // followed by LOOP_COMPLETE; frames 0 to 3 follow after the loop. Each new round includes its
    // start, or events on frame 0 would be lost.
    for (int lap = 0; lap < reported; ++lap) {
        if (!fireFrameEvents(from, duration, fromInclusive, current)) return;
        if (!fireMovementEvent(LOOP_COMPLETE)) return;
        from = 0.f;
        fromInclusive = true;
    }
    if (laps > 0) {
        from = 0.f;
        fromInclusive = true;
    }
    if (!fireFrameEvents(from, time_, fromInclusive, current)) return;
    applyPose();
}

// Fires the events between `from` and `to`, `to` included. False means a callback changed the
// playback and the caller must stop at once.
bool ArmatureAnimation::fireFrameEvents(float from, float to, bool fromInclusive,
                                        int currentFrame) {
    if (!frameFunc_ || movement_->events.empty()) return true;
    const unsigned generation = generation_;
    const MovementData* movement = movement_;
    for (const FrameEventData& e : movement->events) {
        float f = float(e.frame);
        // Successive updates share a boundary, and the same tolerance on both sides makes an event
        // fire once: an update ending at 4.9995 reports frame 5, and the next, starting there,
        // skips it.
        bool afterFrom = fromInclusive ? f + FRAME_EPSILON >= from : f > from + FRAME_EPSILON;
        if (!afterFrom) continue;
        // Relies on the events being sorted by frame.
        if (f > to + FRAME_EPSILON) break;
        FrameEventFunc fn = frameFunc_;  // the callback may replace itself
        fn(armature_->getBones()[size_t(e.bone)].get(), e.name, e.frame, currentFrame);
        // A callback that only clears the listener ends the reporting, yet the update goes on.
        if (generation != generation_ || !frameFunc_) return generation == generation_;
    }
    return true;
}

bool ArmatureAnimation::fireMovementEvent(MovementEventType type) {
    if (!movementFunc_) return true;
    const unsigned generation = generation_;
    MovementEventFunc fn = movementFunc_;  // the callback may replace itself
    fn(armature_, type, movement_->name);
    return generation == generation_;
}

// Works out a bone's pose at the current time: its setup display or its track's key frames, then
// the blend from the previous movement. A bone without a track gets the default pose with its
// setup display.
Bone::Pose ArmatureAnimation::evaluate(size_t bone) const {
    const BoneData& boneData = data_->bones[bone];
    int track = trackOfBone_[bone];
    Bone::Pose pose;
    pose.displayIndex = boneData.displayIndex;
    if (track >= 0) {
        const std::vector<KeyFrame>& keys = movement_->tracks[size_t(track)].frames;
        const float t = time_ + FRAME_EPSILON;
        size_t k = cursor_[bone];
        // The cursor remembers the last key used, so forward play looks only a key or so ahead;
        // after a loop or a jump back the search restarts from the first key.
        if (k >= keys.size() || float(keys[k].frame) > t) k = 0;
        while (k + 1 < keys.size() && float(keys[k + 1].frame) <= t) ++k;
        cursor_[bone] = k;
        const KeyFrame& a = keys[k];
        // Before the first key, after the last one and on a Step key, the pose of a single key is
        // held.
        if (k + 1 < keys.size() && float(a.frame) <= t && a.tween != TweenType::Step) {
            const KeyFrame& b = keys[k + 1];
            // Keys at 10 and 20 with time 12.5 give 0.25, which EaseIn turns into 0.0625. The
            // clamp is needed because the tolerance can select a key slightly before time_ reaches
            // it.
            float u = std::clamp((time_ - float(a.frame)) / float(b.frame - a.frame), 0.f, 1.f);
            pose = mix(poseOf(a, boneData.displayIndex), poseOf(b, boneData.displayIndex),
                       ease(a.tween, u));
            // The earlier key's display stays until the next key is reached.
            pose.displayIndex = poseOf(a, boneData.displayIndex).displayIndex;
        } else {
            pose = poseOf(a, boneData.displayIndex);
        }
    }
    // One frame into a four-frame blend the pose is a quarter of the way to the new movement, but
    // the new display shows from the start.
    if (blendElapsed_ < blendDuration_)
        pose = mix(blendFrom_[bone], pose, blendElapsed_ / blendDuration_);
    return pose;
}

void ArmatureAnimation::applyPose() {
    if (!movement_) return;
    const auto& bones = armature_->getBones();
    // Every pose is set before the transforms are recomputed, since a bone's transform builds on
    // its parent's.
    for (size_t i = 0; i < bones.size(); ++i) bones[i]->setPose(evaluate(i));
    armature_->updateBoneTransforms();
}

}  // namespace eng
