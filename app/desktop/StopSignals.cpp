#include "desktop/StopSignals.h"

#include <csignal>

namespace desktop {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
struct sigaction previousTerm, previousInt, previousHup;

void noteSignal(int signal) {
    stopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // No SA_RESETHAND: a second signal while the record is being saved must not cut the save
    // short; a game that no longer reacts is stopped with SIGKILL.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGHUP, &action, &previousHup);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGHUP, &previousHup, nullptr);
}

int StopSignals::received() {
    return stopSignal;
}

}  // namespace desktop
