/*
 * Sends each log line to the installed sink or, when there is none, to stderr as level letter, tag
 * and message. The sink and its mutex are function-local statics, built on first use, so logging
 * already works while other files' globals are being initialised.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {

namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}
}  // namespace

void log(LogLevel level, const std::string& tag, const std::string& message) {
    // Asset loading may log from a worker thread, so the sink is called under a lock.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        // The sink runs with the mutex held and std::mutex is not recursive, so a sink must not
        // call log or setLogSink itself.
        currentSink()(level, tag, message);
        return;
    }
    std::fprintf(stderr, "%s/%s: %s\n", levelName(level), tag.c_str(), message.c_str());
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

}  // namespace eng
