#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

// What a run reports about itself at exit (the desktop --report file). The host writes the
// frame count and the running screen; the game registers fillers that add its own state.
namespace eng {

class RunReport {
  public:
    using Filler = std::function<void(nlohmann::json& report)>;

    // Registers (or, with an empty filler, removes) the filler named `name`.
    static void setFiller(const std::string& name, Filler filler);
    // Runs every filler, in name order, on `report`.
    static void fill(nlohmann::json& report);
};

}  // namespace eng
