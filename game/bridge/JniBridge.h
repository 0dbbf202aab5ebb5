#pragma once

// Services of the app's Java side: the score upload, the sharing page and the press-again-to-
// quit hint. The desktop build has no Java side, so each call is skipped silently.
extern "C" {

void jniNorvikUpdateScore(int score);
void jniNorvikOpenSNS();
// Non-zero when the hint was shown; 0 when the Java side has no such method (always on the
// desktop).
int jniShowQuitMsg();
}
