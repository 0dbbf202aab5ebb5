#include "pilot/LessonAnswers.h"

#include "config/ContentTables.h"

FIGHT_CMD lessonCommand(E_TEACH_STAGE lesson) {
    const LESSON_CFG* row = CONFIG::getLessonCfg(lesson);
    if (row && row->answer == ANSWER_ATTACK) return CMD_ATTACK;
    if (row && row->answer == ANSWER_SKILL) return CMD_SKILL;
    return CMD_JUMP;
}

FIGHT_CMD lessonAnswer(const GameCtrl& ctrl) {
    return ctrl.lessonShowing() ? lessonCommand(ctrl.teachStage) : CMD_NONE;
}

bool lessonsPlaceTheJumps(const GameCtrl& ctrl) {
    if (!ctrl.tutorialLayer) return false;
    const LESSON_CFG* row = CONFIG::getLessonCfg(ctrl.teachStage);
    return ctrl.teachStage == TEACH_START || (row && row->placesJumps);
}
