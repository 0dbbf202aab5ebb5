#pragma once

// SIGTERM and SIGINT end a desktop run cleanly instead of killing it or being swallowed: while
// a StopSignals is alive they only note the signal, and the host's loop ends the run at the
// next frame, saves and exits with 128 + the signal. A second signal acts as usual, so a game
// that no longer reacts can still be stopped.
namespace desktop {

class StopSignals {
  public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signal received, or 0.
    static int received();
};

}  // namespace desktop
