#pragma once

// SIGTERM, SIGINT and SIGHUP (a closed terminal) end a desktop run cleanly instead of killing
// it or being swallowed: while a StopSignals is alive they only note the signal, and the host's
// loop ends the run at the next frame, saves and exits with 128 + the signal. A repeated signal
// is noted the same way, so it never cuts the save short.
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
