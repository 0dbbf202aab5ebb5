package com.brindleway.game;

import android.os.Bundle;
import org.libsdl.app.SDLActivity;

// The phone's activity: SDL's, which loads the libraries below and runs libbrindleway.so's
// SDL_main on its own thread (the game, through to the second Back on the hub, when the
// activity finishes). The game calls the twelve static methods below on that thread
// (game/bridge/JavaMethods.h has their names and signatures); each is handed to the services.
public class BrindlewayActivity extends SDLActivity {
    private static volatile GameServices services;

    // Replaces the services (analytics, score, share, the quit hint) for the calls to come.
    public static void setServices(GameServices replacement) {
        services = replacement;
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        if (services == null) services = new LogcatServices(this);
        super.onCreate(savedInstanceState);
    }

    // SDL2 is shared (SDL's Java calls into it); SDL2_image, SDL2_mixer and SDL2_ttf are linked
    // into libbrindleway.so, the last one loaded, whose SDL_main SDL runs.
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "brindleway"};
    }

    public static void umLogin(String user, String level, String channel, int coins) {
        services.login(user, level, channel, coins);
    }
    public static void umStartLevel(String stage) { services.startLevel(stage); }
    public static void umFinishLevel(String stage) { services.finishLevel(stage); }
    public static void umFailLevel(String stage) { services.failLevel(stage); }
    public static void umBuy(String item, int count, double price) {
        services.buy(item, count, price);
    }
    public static void umUse(String item, int count, double price) {
        services.use(item, count, price);
    }
    public static void umEnd() { services.end(); }
    public static void umApplicationDidEnterBackground() { services.enterBackground(); }
    public static void umApplicationWillEnterForeground() { services.enterForeground(); }
    // Spelled so: the name the game calls.
    public static void updateScroe(String level) { services.updateScore(level); }
    public static void openSNS() { services.openShare(); }
    public static void showQuitMsg(String text) { services.showQuitHint(text); }
}
