/*
 * Counts draw calls against a steady clock and turns them into a rate once the window reaches half
 * a second, then starts a new window.
 */
#include "desktop/FrameRateDisplay.h"

#include <cstdio>

#include "core/Node.h"
#include "nodes/Label.h"

namespace desktop {

FrameRateDisplay::FrameRateDisplay()
    : label_(eng::Label::createWithTTF("", "", 14)),
      windowStart_(std::chrono::steady_clock::now()) {
    label_->setAnchorPoint({0, 0});
    label_->setPosition(4, 4);
    label_->enableOutline({0, 0, 0, 255}, 1);
}

void FrameRateDisplay::draw(eng::Renderer& renderer, unsigned long long simulatedFrames) {
    ++framesInWindow_;
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - windowStart_).count();
    // The empty label forces text on the first draw. Later, 30 draws in 0.5 seconds show as 60.0
    // fps.
    if (seconds >= 0.5 || label_->getString().empty()) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f fps  frame %llu",
                      seconds > 0 ? framesInWindow_ / seconds : 0.0, simulatedFrames);
        label_->setString(text);
        windowStart_ = now;
        framesInWindow_ = 0;
    }
    // The label is visited directly because it belongs to no scene.
    label_->visit(renderer, eng::DrawState{});
}

}  // namespace desktop
