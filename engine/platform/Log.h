#pragma once

#include <functional>
#include <string>

// One-line logging. Lines go to stderr by default; tests may install a sink to capture them.
namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

void log(LogLevel level, const std::string& tag, const std::string& message);
inline void logDebug(const std::string& tag, const std::string& m) {
    log(LogLevel::Debug, tag, m);
}
inline void logInfo(const std::string& tag, const std::string& m) {
    log(LogLevel::Info, tag, m);
}
inline void logWarning(const std::string& tag, const std::string& m) {
    log(LogLevel::Warning, tag, m);
}
inline void logError(const std::string& tag, const std::string& m) {
    log(LogLevel::Error, tag, m);
}

// Replaces where lines go (null restores stderr). Returns the previous sink.
using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;
LogSink setLogSink(LogSink sink);

}  // namespace eng
