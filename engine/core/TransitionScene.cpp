/*
 * Runs a timed change between two scenes: entering resets the clock and starts the incoming scene,
 * each update adds to elapsed_, and each visit turns that time into progress and draws. A visit
 * captures both scenes into render targets, then lets the subclass compose the pictures on the
 * canvas. The director must set the outgoing scene before onEnter, which notifies it, and call
 * release after taking over the incoming one.
 */
#include "core/TransitionScene.h"

#include <algorithm>
#include <cmath>

#include "core/Director.h"
#include "core/FiniteTimeAction.h"
#include "core/Renderer.h"
#include "core/TransitionCanvas.h"

namespace eng {

TransitionScene::TransitionScene(float duration, std::shared_ptr<Scene> in)
    : duration_(std::max(0.f, duration)),
      in_(std::move(in)),
      canvas_(std::make_unique<TransitionCanvas>()) {}

TransitionScene::~TransitionScene() = default;

float TransitionScene::getProgress() const {
    // Tested first so that a zero duration never reaches the division, and so that progress is
    // exactly 1 as soon as isDone holds.
    if (isDone()) return 1.f;
    return float(std::clamp(elapsed_ / duration_, 0.0, 1.0));
}

bool TransitionScene::isDone() const {
    return duration_ <= 0.f || FiniteTimeAction::reached(elapsed_, duration_);
}

void TransitionScene::release() {
    in_.reset();
    out_.reset();
    outTarget_.reset();
    inTarget_.reset();
    targetsOwner_ = nullptr;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    elapsed_ = 0.0;
    if (out_) out_->onExitTransitionDidStart();
    // An incoming scene that already runs is not entered a second time.
    if (in_ && !in_->isRunning()) in_->onEnter();
    scheduleUpdate();
}

void TransitionScene::onExit() {
    unscheduleUpdate();
    Scene::onExit();
}

void TransitionScene::update(float dt) {
    elapsed_ += dt;
}

bool TransitionScene::prepareTargets(Renderer& renderer) {
    // Targets belong to the renderer that made them, so a different renderer gets a new pair.
    if (targetsOwner_ == &renderer && outTarget_ && inTarget_) return true;
    Size design = Director::getInstance().getWinSize();
    Size out = renderer.getOutputSize();
    // Capture at the output's resolution (up to twice the design size) so the effect is sharp.
    float scale =
        std::clamp(std::min(out.width / design.width, out.height / design.height), 1.f, 2.f);
    // A 960x640 design on a 1440x1080 output has ratios 1.5 and 1.6875; the smaller one gives
    // targets of 1440x960.
    int w = int(std::lround(design.width * scale)), h = int(std::lround(design.height * scale));
    outTarget_ = renderer.createRenderTarget(w, h);
    inTarget_ = renderer.createRenderTarget(w, h);
    targetsOwner_ = &renderer;
    return outTarget_ && inTarget_;
}

void TransitionScene::capture(Renderer& renderer, Texture* target, Scene* scene) {
    renderer.setRenderTarget(target);
    Size s = Director::getInstance().getWinSize();
    Vertex clear[6];
    Vec2 corners[6] = {{0, 0}, {s.width, 0},        {s.width, s.height},
                       {0, 0}, {s.width, s.height}, {0, s.height}};
    for (int i = 0; i < 6; ++i) clear[i] = {corners[i], {0, 0, 0, 255}, {}};
    // The opaque quad wipes the picture of the frame before, which would otherwise show wherever
    // the scene draws nothing.
    renderer.drawTriangles(nullptr, clear, 6, BlendMode::Opaque);
    if (scene) scene->visit(renderer, DrawState{});
    renderer.setRenderTarget(nullptr);
}

void TransitionScene::visit(Renderer& renderer, const DrawState& parent) {
    if (!visible_) return;
    float t = getProgress();
    if (!prepareTargets(renderer)) {
        // Without an outgoing scene the incoming one shows from the start.
        Scene* shown = (t < 0.5f && out_) ? out_.get() : in_.get();
        if (shown) shown->visit(renderer, parent);
        return;
    }
    if (out_) capture(renderer, outTarget_.get(), out_.get());
    capture(renderer, inTarget_.get(), in_.get());
    Size size = Director::getInstance().getWinSize();
    canvas_->begin(renderer, parent.transform, size, out_ ? outTarget_.get() : nullptr,
                   inTarget_.get());
    // Black lies under the effect, so areas that compose leaves uncovered do not show what was
    // drawn earlier.
    canvas_->fill(canvas_->bounds(), {0, 0, 0, 255});
    compose(*canvas_, t);
    canvas_->flush();
}

}  // namespace eng
