// libFuzzer entry for input scripts (--input, --record): whatever parses must format back to a
// script that parses to the same events, points and clock readings.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "desktop/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto script =
        desktop::parseInputScript(std::string(reinterpret_cast<const char*>(data), size), error);
    if (!script) return 0;
    std::string text = desktop::formatInputScript(*script);
    auto again = desktop::parseInputScript(text, error);
    if (!again || again->events.size() != script->events.size() || again->seed != script->seed ||
        again->startTime != script->startTime || again->clock != script->clock)
        std::abort();
    for (size_t i = 0; i < script->events.size(); ++i)
        if (again->events[i].frame != script->events[i].frame ||
            again->events[i].type != script->events[i].type ||
            again->events[i].point != script->events[i].point)
            std::abort();
    return 0;
}
