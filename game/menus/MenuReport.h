#pragma once

// The menus' keys in the desktop run report (--report): the widgets a player could press on
// the running screen, and the saved record's main fields.
namespace MenuReport {

void install();

}  // namespace MenuReport
