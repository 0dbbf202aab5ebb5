/*
 * Maps the lesson on show to the command that answers it, and tells whether the jumps still belong
 * to the lessons.
 */
#include "pilot/LessonAnswers.h"

FIGHT_CMD lessonCommand(E_TEACH_STAGE lesson) {
    switch (lesson) {
        case TEACH_ATTACK:
        case TEACH_ATTACK_2:
        case TEACH_BOSS_ATTACK:
            return CMD_ATTACK;
        case TEACH_SKILL:
            return CMD_SKILL;
        default:
            return CMD_JUMP;
    }
}

FIGHT_CMD lessonAnswer(const GameCtrl& ctrl) {
    return ctrl.lessonShowing() ? lessonCommand(ctrl.teachStage) : CMD_NONE;
}

// The comparison relies on the order of E_TEACH_STAGE; without a tutorial layer the answer is
// false at any stage.
bool lessonsPlaceTheJumps(const GameCtrl& ctrl) {
    return ctrl.tutorialLayer && ctrl.teachStage <= TEACH_DOUBLE_JUMP_2;
}
