#pragma once

#include <functional>

// The one place that decides whether background work gets a thread of its own. The browser
// edition is built without threads (no shared memory needed, so the page runs from any web
// server and in browsers that refuse SharedArrayBuffer); there, and only there, this starts
// nothing and the caller does the work on the main thread between frames.
namespace eng {

// Starts `loop` on a detached thread and returns true; false, with nothing started, in a
// build without threads.
bool startWorkerThread(std::function<void()> loop);

}  // namespace eng
