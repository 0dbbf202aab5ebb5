/*
 * Registers a filler that writes the pressable widgets and fields of the saved record into a JSON
 * report. The lambda captures nothing and looks up the screen and the record when it runs, so the
 * report shows the state at that moment and not at install.
 */
#include "menus/MenuReport.h"

#include <nlohmann/json.hpp>

#include "config/PkBlob.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/TransitionScene.h"
#include "platform/RunReport.h"
#include "ui/WidgetQuery.h"

namespace MenuReport {

void install() {
    eng::RunReport::setFiller("menus", [](nlohmann::json& report) {
        // During a transition, the widgets of the screen arriving.
        eng::Scene* screen = eng::Director::getInstance().getRunningScene();
        // The cast gives null for a plain scene or for no scene, and screen then stays as it was.
        if (auto* transition = dynamic_cast<eng::TransitionScene*>(screen))
            screen = transition->getInScene();
        report["widgets"] = eng::ui::pressableWidgetNames(screen);
        // Dereferenced without a test, so the record must exist before the filler runs.
        const PK_BLOB& blob = *pkBlob;
        report["coins"] = static_cast<uint32_t>(blob.coins);
        report["vit"] = static_cast<uint16_t>(blob.vitality);
        report["vitClock"] = static_cast<int32_t>(blob.vitClock);
        report["role1Level"] = static_cast<uint16_t>(blob.role1Level);
        report["role2Level"] = static_cast<uint16_t>(blob.role2Level);
        report["curRole"] = blob.curRole;
        report["adventureProgress"] = static_cast<uint16_t>(blob.adventureProgress);
        report["flags"] = blob.flags;
        report["taskId"] = static_cast<uint16_t>(blob.taskId);
        report["taskProgress"] = static_cast<uint32_t>(blob.taskProgress);
        report["taskPrizesToday"] = blob.taskPrizesToday;
        report["dailyStart"] = static_cast<int32_t>(blob.dailyStart);
        report["dailyClaimed"] = static_cast<uint32_t>(blob.dailyClaimed);
    });
}

}  // namespace MenuReport
