#pragma once

#include <memory>
#include <string>

// Reads the text of an armature file (".ExportJson", see docs/formats/armature.md) into
// ArmatureData. Any thread; touches no global state.
namespace eng {

struct ArmatureData;

class ArmatureDataParser {
  public:
    // The parsed armature, or null with `error` (optional) saying where the file is wrong.
    // Unknown keys are ignored so that files may carry notes for designers.
    static std::shared_ptr<ArmatureData> parse(const std::string& text, std::string* error);
};

}  // namespace eng
