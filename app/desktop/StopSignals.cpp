/*
 * The constructor installs noteSignal for both signals and keeps the previous actions, which the
 * destructor restores; received() reads the flag the handler sets.
 */
#include "desktop/StopSignals.h"

#include <csignal>

namespace desktop {

namespace {

volatile std::sig_atomic_t stopSignal = 0;
struct sigaction previousTerm, previousInt;

void noteSignal(int signal) {
    stopSignal = signal;
}

}  // namespace

StopSignals::StopSignals() {
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Restores the default action as the handler is entered, separately for each signal.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, &previousTerm);
    sigaction(SIGINT, &action, &previousInt);
}

StopSignals::~StopSignals() {
    sigaction(SIGTERM, &previousTerm, nullptr);
    sigaction(SIGINT, &previousInt, nullptr);
}

int StopSignals::received() {
    return stopSignal;
}

}  // namespace desktop
