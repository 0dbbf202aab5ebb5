/*
 * Turns a lesson's configured answer into a command; a missing row or another answer means a jump.
 */
#include "fight/LessonCommand.h"

#include "config/ContentTables.h"

FIGHT_CMD lessonCommand(E_TEACH_STAGE lesson) {
    const LESSON_CFG* row = CONFIG::getLessonCfg(lesson);
    if (row && row->answer == ANSWER_ATTACK) return CMD_ATTACK;
    if (row && row->answer == ANSWER_SKILL) return CMD_SKILL;
    return CMD_JUMP;
}
