#pragma once

#include "fight/FightCommand.h"
#include "fight/GameCtrl.h"
#include "fight/LessonCommand.h"

// The command that answers the tutorial lesson holding the fight still (jump, attack or the
// skill, as the lesson's picture shows), CMD_NONE when no lesson is showing.
FIGHT_CMD lessonAnswer(const GameCtrl& ctrl);

// True while the lessons ahead place the hero's jumps themselves (before the first lesson and
// through those whose row says so): the first two gaps are crossed by the lessons' jumps, and
// a jump of one's own before a lesson would leave the hero in the air when the lesson wants it
// on the ground.
bool lessonsPlaceTheJumps(const GameCtrl& ctrl);
