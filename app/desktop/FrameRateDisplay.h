#pragma once

#include <chrono>
#include <memory>

namespace eng {
class Label;
class Renderer;
}  // namespace eng

namespace desktop {

// The frame-rate display in the lower-left corner: drawn frames per second of wall-clock time
// and the simulated frame count, refreshed twice a second.
class FrameRateDisplay {
  public:
    FrameRateDisplay();
    void draw(eng::Renderer& renderer, unsigned long long simulatedFrames);

  private:
    std::shared_ptr<eng::Label> label_;
    std::chrono::steady_clock::time_point windowStart_;
    int framesInWindow_ = 0;
};

}  // namespace desktop
