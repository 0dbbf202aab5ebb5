#pragma once

#include <string_view>

// How a stage's fragments lie along x, for the play field and the stage validator alike: end
// to end from x 0, each starting on the last pixel column of the one before (a fragment w wide
// spans x to x + w - 1). A path containing "trans" is the looping transition fragment: it comes
// last, is laid again after itself for as long as the stage runs on, and does not count in the
// stage's length.
namespace StageLayout {

inline bool isTransition(std::string_view path) {
    return path.find("trans") != std::string_view::npos;
}

// The last pixel column of a fragment `width` wide at x, where the next one starts.
inline float rightEdge(float x, float width) {
    return x + width - 1.f;
}

// Lays fragments one after another.
class Cursor {
  public:
    // Where the next fragment goes.
    float x() const { return x_; }
    // Lays the next fragment, `width` wide.
    void lay(std::string_view path, float width) {
        if (!isTransition(path)) length_ += width - 1.f;
        x_ = rightEdge(x_, width);
    }
    // The stage's length: the fragments laid so far but the transition fragment.
    float length() const { return length_; }

  private:
    float x_ = 0.f, length_ = 0.f;
};

}  // namespace StageLayout
