#pragma once

// Services of the app's Java side: the score upload, the sharing page and the press-again-to-
// quit hint. A service the Java side does not offer is skipped silently.
extern "C" {

// Publishes `score` (the role's new level) as signed decimal text.
void jniNorvikUpdateScore(int score);
void jniNorvikOpenSNS();
// Non-zero when the hint was asked for; 0 when the Java side has no such method.
int jniShowQuitMsg();
}
