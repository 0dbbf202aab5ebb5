/*
 * Looks up the current teach stage to pick the pilot's lesson press or withhold its own jumps.
 */
#include "pilot/LessonAnswers.h"

#include "config/ContentTables.h"

FIGHT_CMD lessonAnswer(const GameCtrl& ctrl) {
    return ctrl.lessonShowing() ? lessonCommand(ctrl.teachStage) : CMD_NONE;
}

bool lessonsPlaceTheJumps(const GameCtrl& ctrl) {
    if (!ctrl.tutorialLayer) return false;
    const LESSON_CFG* row = CONFIG::getLessonCfg(ctrl.teachStage);
    // A stage without a row gives false, except TEACH_START.
    return ctrl.teachStage == TEACH_START || (row && row->placesJumps);
}
