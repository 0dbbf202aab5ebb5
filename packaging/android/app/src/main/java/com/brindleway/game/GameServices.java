package com.brindleway.game;

// What the game asks of the app around it: analytics, a score board, sharing and the quit
// hint. BrindlewayActivity forwards each of the game's calls here; replace the default
// (BrindlewayActivity.setServices) to send them to a real analytics or social service.
public interface GameServices {
    void login(String user, String level, String channel, int coins);
    void startLevel(String stage);
    void finishLevel(String stage);
    void failLevel(String stage);
    void buy(String item, int count, double price);
    void use(String item, int count, double price);
    void end();
    void enterBackground();
    void enterForeground();
    void updateScore(String level);
    void openShare();
    void showQuitHint(String text);
}
