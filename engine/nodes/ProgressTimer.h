#pragma once

#include <memory>
#include <vector>

#include "actions/ProgressNode.h"
#include "core/Node.h"
#include "core/Renderer.h"

// Shows part of a sprite by percentage: a bar growing from the midpoint along the change rate,
// or a radial sweep around the midpoint starting at twelve o'clock, clockwise (counter-clockwise
// when reversed; a reversed bar shows the complement). Content size is the sprite's.
namespace eng {

class Sprite;

class ProgressTimer : public Node, public ProgressNode {
  public:
    enum class Type { Radial, Bar };

    static std::shared_ptr<ProgressTimer> create(std::shared_ptr<Sprite> sprite);

    void setSprite(std::shared_ptr<Sprite> sprite);
    const std::shared_ptr<Sprite>& getSprite() const { return sprite_; }
    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    // Normalised point of the sprite (0..1) the bar grows from or the sweep turns around.
    void setMidpoint(const Vec2& m);
    const Vec2& getMidpoint() const { return midpoint_; }
    // Bar only: (1, 0) grows horizontally, (0, 1) vertically, values between shrink both.
    void setBarChangeRate(const Vec2& r);
    const Vec2& getBarChangeRate() const { return barChangeRate_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }
    bool isReverseDirection() const { return reverse_; }
    // Clamped to 0..100.
    void setPercentage(float percent) override;
    float getPercentage() const override { return percentage_; }

    void draw(Renderer& renderer, const DrawState& state) override;

  private:
    Vertex vertexAt(Vec2 st, Color4B color) const;
    void emitPolygon(const Vec2* st, int n, Color4B color);
    void emitRect(float s0, float t0, float s1, float t1, Color4B color);
    void buildBar(Color4B color);
    void buildRadial(Color4B color);

    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1.f, 1.f};
    bool reverse_ = false;
    float percentage_ = 0.f;
    std::vector<Vertex> vertices_;  // node space, rebuilt each draw without reallocating
};

}  // namespace eng
