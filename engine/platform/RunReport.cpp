/*
 * Keeps the report fillers in a function-local static map keyed by name, so registering a name
 * again replaces its filler and the map's ordering decides the running order.
 */
#include "platform/RunReport.h"

#include <map>

namespace eng {

namespace {
std::map<std::string, RunReport::Filler>& fillers() {
    static std::map<std::string, RunReport::Filler> all;
    return all;
}
}  // namespace

void RunReport::setFiller(const std::string& name, Filler filler) {
    if (filler)
        fillers()[name] = std::move(filler);
    else
        fillers().erase(name);
}

void RunReport::fill(nlohmann::json& report) {
    for (auto& [name, filler] : fillers()) filler(report);
}

}  // namespace eng
