/*
 * Moves the saved record's task counter on play events, decides whether the prize may be taken and
 * words the task for display. The functions share the pkBlob record and look up the current task's
 * row by taskId, where 0 means that there is no task.
 */
#include "config/Tasks.h"

#include "base/MsgFormat.h"
#include "config/ContentTables.h"
#include "config/PkBlob.h"

namespace CONFIG {

bool incTaskCompleteCount(uint16_t kind, uint16_t param) {
    if (pkBlob->taskId == 0) return false;
    const TASK_CFG& task = getTaskCfg(pkBlob->taskId);
    if (task.kind != kind) return false;
    // A param of 0 in the row accepts any event of the right kind.
    if (task.param != 0 && task.param != param) return false;
    // The counter stops at the target: with a count of 3, the third event returns true, and so
    // does a fourth, which leaves it at 3.
    if (pkBlob->taskProgress < task.count) ++pkBlob->taskProgress;
    return pkBlob->taskProgress >= task.count;
}

void decAvoidBossAtk(uint16_t look) {
    if (pkBlob->taskId == 0) return;
    const TASK_CFG& task = getTaskCfg(pkBlob->taskId);
    if (task.kind != TASK_AVOID_BOSS) return;
    if (task.param != 0 && task.param != look) return;
    if (pkBlob->taskProgress > 0) --pkBlob->taskProgress;
}

bool canGetTaskPrize() {
    if (pkBlob->taskId == 0 || pkBlob->taskPrizesToday >= kMaxTaskPrizesPerDay) return false;
    return pkBlob->taskProgress >= getTaskCfg(pkBlob->taskId).count;
}

std::string getCurTaskDesc() {
    if (pkBlob->taskId == 0) return {};
    const TASK_CFG& task = getTaskCfg(pkBlob->taskId);
    auto info = taskInfoTable().find(task.kind);
    // One arm is a temporary, so the result is a copy that the reference keeps alive until the
    // function returns.
    const std::string& format = info == taskInfoTable().end() ? std::string() : info->second;
    // Kind 8 has no case below but passes this range and takes the default wording.
    if (task.kind < 1 || task.kind > 9) return {};
    switch (task.kind) {
        case TASK_KILL:
            return BASE::formatMsg(format, task.count, getMonsterNameByLook(task.param));
        case TASK_WIN:
            return BASE::formatMsg(format, task.count, getGuankaName(-1, task.param));
        case TASK_FRUIT:
            return BASE::formatMsg(format, task.count, getFruitName(task.param));
        case TASK_AVOID_BOSS:
            return BASE::formatMsg(format, task.count, getBossNameByLook(task.param));
        default:
            return BASE::formatMsg(format, task.count);
    }
}

}  // namespace CONFIG
