#pragma once

// The fight's keys in the desktop run report (--report): the stage, the hero, the camera and
// the modal screen on top. Nothing is added while no fight has been built.
namespace FightReport {

void install();

}  // namespace FightReport
