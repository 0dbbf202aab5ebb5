#pragma once

#include <memory>

#include "core/Scene.h"

// A scene that shows the change from the outgoing scene to the incoming one over `duration`
// seconds, then hands over to the incoming scene. Give it to Director::replaceScene or
// pushScene; the director sets the outgoing scene (the one running when the change applies).
//
// Lifecycle: entering the transition enters the incoming scene (which then ticks and animates
// as usual); the outgoing scene keeps running until the end. When the duration has passed the
// director, at the start of the next frame, exits the outgoing scene and puts the incoming
// one in the transition's place. Input is off while a transition runs.
//
// Drawing: both scenes are drawn into render targets of the renderer each frame and the
// subclass composes the two pictures (compose); with no render targets the outgoing scene is
// drawn for the first half and the incoming one for the second.
namespace eng {

class Renderer;
class Texture;
class TransitionCanvas;

class TransitionScene : public Scene {
  public:
    ~TransitionScene() override;

    float getDuration() const { return duration_; }
    // 0 at the start, 1 once the duration has passed.
    float getProgress() const;
    bool isDone() const;
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    const std::shared_ptr<Scene>& getInSceneShared() const { return in_; }

    // Set by the director when the change applies (null when nothing ran before).
    void setOutScene(std::shared_ptr<Scene> out) { out_ = std::move(out); }
    // Ends the transition now (the next frame hands over).
    void finishNow() { elapsed_ = duration_; }
    // Releases both scenes once the director has handed over.
    void release();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const DrawState& parent) override;

  protected:
    TransitionScene(float duration, std::shared_ptr<Scene> in);
    // Draws the effect at linear progress t (0..1) from the two pictures.
    virtual void compose(TransitionCanvas& canvas, float t) = 0;

  private:
    bool prepareTargets(Renderer& renderer);
    void capture(Renderer& renderer, Texture* target, Scene* scene);

    float duration_;
    double elapsed_ = 0.0;
    std::shared_ptr<Scene> in_;
    std::shared_ptr<Scene> out_;
    std::shared_ptr<Texture> outTarget_;
    std::shared_ptr<Texture> inTarget_;
    Renderer* targetsOwner_ = nullptr;
    std::unique_ptr<TransitionCanvas> canvas_;
};

}  // namespace eng
