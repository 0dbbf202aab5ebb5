/*
 * Logs a missing widget once per pair of tag and name, keeping the pairs already said in one set
 * until it is cleared.
 */
#include "base/MissingWidgets.h"

#include <set>
#include <utility>

#include "platform/Log.h"

namespace BASE {

namespace {

std::set<std::pair<std::string, std::string>>& reported() {
    static std::set<std::pair<std::string, std::string>> names;
    return names;
}

}  // namespace

void reportMissingWidget(const std::string& tag, const std::string& name,
                         const std::string& where) {
    // emplace gives true only for a new pair; `where` does not count.
    if (reported().emplace(tag, name).second)
        eng::logWarning(tag,
                        "no widget '" + name + "' " + where + "; the screen goes on without it");
}

void forgetMissingWidgets() {
    reported().clear();
}

}  // namespace BASE
