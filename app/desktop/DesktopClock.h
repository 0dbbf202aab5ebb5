#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The game's clock on the desktop (what BASE::now() returns), by kind of run:
// - live play (a window without a script) reads the real clock, once at the start of each
//   frame so every reading within a frame agrees; each new value is handed back for --record
//   to write as a "clock" line, so a replay sees the same values;
// - a script with clock lines (a recording of live play) gives those values from their frames;
// - any other run keeps the script's clock: its start time (or the real time at start) plus
//   the frames played / 60, so scripted and headless runs are reproducible.
namespace desktop {

class DesktopClock {
  public:
    using Readings = std::vector<std::pair<long, int64_t>>;  // frame, seconds since 1970

    void start(int64_t startTime, const Readings& scripted, bool live);
    // Advances to `frame` (called before the frame runs); the new live reading, if it changed.
    std::optional<int64_t> beginFrame(long frame);
    int32_t now() const { return now_; }

  private:
    int64_t startTime_ = 0;
    Readings scripted_;
    size_t nextScripted_ = 0;
    bool live_ = false;
    int32_t now_ = 0;
};

}  // namespace desktop
