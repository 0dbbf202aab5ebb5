#pragma once

// Implemented by nodes that show a percentage (progress timers); ProgressTo and ProgressFromTo
// drive any target that derives from it.
namespace eng {

class ProgressNode {
  public:
    virtual ~ProgressNode() = default;
    // Percent, 0..100.
    virtual void setPercentage(float percent) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace eng
