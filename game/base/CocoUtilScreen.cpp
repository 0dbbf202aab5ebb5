/*
 * Builds the overlays that point a player at one control: a dark layer with a hole in it, and a
 * tip picture with an arrow beside it. The hole is a shape drawn as the stencil of an inverted
 * clipping node, so the layer shows everywhere except inside the shape. Mask, tip and arrow are
 * added to the caller's parent under fixed tags, and clearMask later finds and removes them by
 * those tags alone. Positions are therefore coordinates of that parent. The bar timer and the grey
 * switch stand apart from this and share no state with it.
 */
#include "base/CocoUtilScreen.h"

#include <array>
#include <cmath>

#include "actions/Actions.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "nodes/ClippingNode.h"
#include "nodes/ColorLayer.h"
#include "nodes/DrawNode.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "transitions/Transitions.h"

namespace CocoUtil {

namespace {

constexpr eng::Color4F kStencilColour{1.f, 0.f, 0.f, 1.f};

// The clipping node joins the parent at its default position, so the shape's coordinates count in
// the parent's space. The stencil has to be set by this step, as getClipperWithMask returns the
// node without one.
eng::Node* maskWithStencil(eng::Node* parent, std::shared_ptr<eng::DrawNode> shape) {
    eng::ClippingNode* clipper = getClipperWithMask(parent, 127);
    auto stencil = eng::Node::create();
    stencil->addChild(shape);
    clipper->setStencil(stencil);
    return parent;
}

}  // namespace

std::shared_ptr<eng::Scene> selectTrans(std::shared_ptr<eng::Scene> scene, int code,
                                        float duration) {
    return eng::createTransition(code, duration, std::move(scene));
}

eng::ClippingNode* getClipperWithMask(eng::Node* parent, uint8_t opacity) {
    const eng::Size win = eng::Director::getInstance().getWinSize();
    auto clipper = eng::ClippingNode::create();
    clipper->setInverted(true);
    clipper->addChild(eng::ColorLayer::create({0, 0, 0, opacity}, win.width, win.height));
    parent->addChild(clipper, Z_MASK, TAG_MASK);
    // The parent holds the node from here on; the plain pointer is good only until the mask is
    // removed from it.
    return clipper.get();
}

std::shared_ptr<eng::DrawNode> getDrawNodeCircle(eng::Vec2 centre, float radius) {
    constexpr int kVertices = 200;
    // 200 steps of pi/100 make exactly one full turn; vertex 50, for example, lies at pi/2,
    // straight above the centre.
    constexpr float kStep = static_cast<float>(M_PI / 100.0);
    std::array<eng::Vec2, kVertices> pts;
    for (int i = 0; i < kVertices; ++i)
        pts[i] = {radius * std::cos(i * kStep), radius * std::sin(i * kStep)};
    auto node = eng::DrawNode::create();
    node->drawPolygon(pts.data(), kVertices, kStencilColour, 0.f, kStencilColour);
    node->setPosition(centre);
    return node;
}

std::shared_ptr<eng::DrawNode> getDrawNodeRect(const eng::Node& target) {
    const eng::Vec2 p = target.getPosition();
    const eng::Size s = target.getContentSize();
    std::array<eng::Vec2, 4> pts;
    // With a (0, 0) anchor the position is the lower left corner: (100, 50) and size 40 x 20 cover
    // x 100 to 140 and y 50 to 74. For other anchors the position is taken as the centre, giving x
    // 80 to 120 and y 40 to 60.
    if (target.getAnchorPoint() == eng::Vec2(0.f, 0.f)) {
        pts = {p, p + eng::Vec2(s.width, 0.f), p + eng::Vec2(s.width, s.height + 4.f),
               p + eng::Vec2(0.f, s.height + 4.f)};
    } else {
        const float w = s.width / 2, h = s.height / 2;
        pts = {p + eng::Vec2(-w, -h), p + eng::Vec2(w, -h), p + eng::Vec2(w, h),
               p + eng::Vec2(-w, h)};
    }
    auto node = eng::DrawNode::create();
    node->drawPolygon(pts.data(), 4, kStencilColour, 0.f, kStencilColour);
    return node;
}

eng::Node* initOneCircleMask2(eng::Node* parent, eng::Vec2 centre, float radius) {
    return maskWithStencil(parent, getDrawNodeCircle(centre, radius));
}

// The target's position is used as it stands, so the target should sit in the same coordinate
// space as the children of `parent`.
eng::Node* initOneCircleMask(eng::Node* parent, const eng::Node& target, float radius) {
    return initOneCircleMask2(parent, target.getPosition(), radius);
}

eng::Node* initOneRectMask(eng::Node* parent, const eng::Node& target) {
    return maskWithStencil(parent, getDrawNodeRect(target));
}

void showTips(const std::string& picture, eng::Node* parent, eng::Vec2 picPos, eng::Vec2 arrowPos,
              float arrowScaleY, float tipScale) {
    auto tip = eng::Sprite::create(picture);
    tip->setPosition(picPos);
    tip->setScale(tipScale);
    tip->runAction(tipPulse(tipScale));
    parent->addChild(tip, Z_TIP, TAG_TIP);
    if (arrowPos.x == -1.f || arrowPos.y == -1.f) return;

    auto arrow = eng::Sprite::create("Arrow.png");
    // Starting 10 below the given point, the bob of 30 carries the arrow from y - 10 up to y + 20
    // and back.
    arrow->setPosition(arrowPos + eng::Vec2(0.f, -10.f));
    parent->addChild(arrow, Z_TIP, TAG_ARROW);
    arrow->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeTo::create(0.7f, 127), eng::FadeTo::create(0.7f, 255)})));
    auto bob = eng::MoveBy::create(0.7f, {0.f, kArrowBob});
    // Fade and bob run side by side as two endless actions. The reversed move cancels the first
    // one, so the arrow does not drift over the repeats.
    arrow->runAction(eng::RepeatForever::create(eng::Sequence::create({bob, bob->reverse()})));
    if (arrowScaleY != 0.f) arrow->setScaleY(arrowScaleY);
}

// The scales are absolute, not relative to the node, so `size` must be the scale the node already
// has: 0.5 swings between 0.5 and 0.65.
std::shared_ptr<eng::Action> tipPulse(float size) {
    return eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(1.f, kTipPulse * size), eng::ScaleTo::create(1.f, size)}));
}

void clearMask(eng::Node* parent) {
    // Tags need not be unique: two showTips calls on one parent leave two tips, so removal repeats
    // until none is found.
    for (int tag : {TAG_TIP, TAG_ARROW, TAG_MASK})
        while (parent->getChildByTag(tag)) parent->removeChildByTag(tag);
}

eng::ProgressTimer* createProgressTimer(eng::Node* parent, int z, const std::string& bg,
                                        const std::string& bar, eng::Vec2 pos, eng::Vec2 offset) {
    auto back = eng::Sprite::createWithSpriteFrameName(bg);
    back->setPosition(pos);
    auto timer = eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName(bar));
    timer->setType(eng::ProgressTimer::Type::Bar);
    // A midpoint at the left edge and a change rate along x alone make the bar shrink towards the
    // left; it starts full.
    timer->setMidpoint({0.f, 0.f});
    timer->setBarChangeRate({1.f, 0.f});
    timer->setPercentage(100.f);
    timer->setPosition(pos + offset);
    // This pointer does not own the background; it holds only while the parent keeps that sprite.
    timer->setUserData(back.get());
    parent->addChild(back, z + 1);
    parent->addChild(timer, z + 2);
    return timer.get();
}

void graySprite(eng::Node* node) {
    node->setGrey(true);
}

}  // namespace CocoUtil
