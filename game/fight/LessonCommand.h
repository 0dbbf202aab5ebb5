#pragma once

#include "fight/FightCommand.h"
#include "fight/GameCtrl.h"

// The command a lesson asks for (its row's answer): attack, the skill, or a jump (the jumps,
// the fruit, which takes any command, and the dodges). The tutorial ends a lesson on it and
// the pilot gives it.
FIGHT_CMD lessonCommand(E_TEACH_STAGE lesson);
