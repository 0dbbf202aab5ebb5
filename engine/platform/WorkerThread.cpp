/*
 * Runs a given function on a detached thread, or reports that none was started.
 */
#include "platform/WorkerThread.h"

#include <thread>

namespace eng {

bool startWorkerThread(std::function<void()> loop) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    (void)loop;
    return false;
#else
    std::thread(std::move(loop)).detach();
    return true;
#endif
}

}  // namespace eng
