#include "transitions/FlipTransition.h"

#include <cmath>
#include <numbers>

#include "core/TransitionCanvas.h"

namespace eng {

namespace {

using Picture = TransitionCanvas::Picture;
constexpr float kPi = std::numbers::pi_v<float>;

AffineTransform about(Vec2 c, const AffineTransform& m) {
    return AffineTransform::translation(c.x, c.y) * m * AffineTransform::translation(-c.x, -c.y);
}

AffineTransform scaling(float sx, float sy) {
    return {sx, 0.f, 0.f, sy, 0.f, 0.f};
}

AffineTransform rotation(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {c, s, -s, c, 0.f, 0.f};
}

}  // namespace

std::shared_ptr<FlipTransition> FlipTransition::create(Style style, float duration,
                                                       std::shared_ptr<Scene> in) {
    return std::make_shared<FlipTransition>(style, duration, std::move(in));
}

FlipTransition::FlipTransition(Style style, float duration, std::shared_ptr<Scene> in)
    : TransitionScene(duration, std::move(in)), style_(style) {}

void FlipTransition::compose(TransitionCanvas& canvas, float t) {
    Size s = canvas.size();
    Vec2 c{s.width * 0.5f, s.height * 0.5f};
    // The first half turns the old scene edge-on, the second turns the new one face-up; seen
    // from the front a turn about an axis is a squash across it.
    float squash = std::abs(std::cos(kPi * t));
    bool zoom = style_ == Style::ZoomHorizontalAxis || style_ == Style::ZoomVerticalAxis ||
                style_ == Style::ZoomAngular;
    float z = zoom ? 1.f - 0.5f * std::sin(kPi * t) : 1.f;
    AffineTransform m;
    switch (style_) {
        case Style::HorizontalAxis:
        case Style::ZoomHorizontalAxis:
            m = scaling(z, z * squash);
            break;
        case Style::VerticalAxis:
        case Style::ZoomVerticalAxis:
            m = scaling(z * squash, z);
            break;
        case Style::Angular:
        case Style::ZoomAngular: {
            // Turning about the screen's diagonal squashes across the other diagonal.
            float diagonal = std::atan2(s.height, s.width);
            m = scaling(z, z) * rotation(diagonal) * scaling(1.f, squash) * rotation(-diagonal);
            break;
        }
    }
    // Shade the page as it turns away from the viewer.
    uint8_t shade = uint8_t(std::lround(110.f + 145.f * squash));
    canvas.whole(t < 0.5f ? Picture::Out : Picture::In, about(c, m), 255, {shade, shade, shade});
}

}  // namespace eng
