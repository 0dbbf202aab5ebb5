#pragma once

// The press-again-to-quit notice of the desktop edition: message 9001 near the top of the
// running scene, fading out after a moment. A second notice replaces the first.
namespace BRIDGE {

inline constexpr unsigned kQuitHintMsg = 9001;
inline constexpr int kQuitNoticeTag = 900001;

void showQuitNotice();

}  // namespace BRIDGE
