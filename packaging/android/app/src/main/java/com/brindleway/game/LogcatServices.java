package com.brindleway.game;

import android.content.Context;
import android.content.Intent;
import android.os.Handler;
import android.os.Looper;
import android.util.Log;
import android.widget.Toast;

// The default services: analytics and the score go to logcat (tag "analytics"), sharing opens
// the system's share sheet, and the quit hint is a short toast. The game calls these on its
// own thread; what needs the UI thread is posted to it.
public class LogcatServices implements GameServices {
    private static final String TAG = "analytics";
    private final Context context;
    private final Handler ui = new Handler(Looper.getMainLooper());

    public LogcatServices(Context context) {
        this.context = context.getApplicationContext();
    }

    @Override public void login(String user, String level, String channel, int coins) {
        Log.d(TAG, "login level " + level + " channel " + channel + " coins " + coins);
    }
    @Override public void startLevel(String stage) { Log.d(TAG, "start stage " + stage); }
    @Override public void finishLevel(String stage) { Log.d(TAG, "won stage " + stage); }
    @Override public void failLevel(String stage) { Log.d(TAG, "lost stage " + stage); }
    @Override public void buy(String item, int count, double price) {
        Log.d(TAG, "bought " + count + " of " + item + " for " + price);
    }
    @Override public void use(String item, int count, double price) {
        Log.d(TAG, "used " + count + " of " + item);
    }
    @Override public void end() { Log.d(TAG, "end"); }
    @Override public void enterBackground() { Log.d(TAG, "background"); }
    @Override public void enterForeground() { Log.d(TAG, "foreground"); }
    @Override public void updateScore(String level) { Log.d(TAG, "role level " + level); }

    @Override public void openShare() {
        ui.post(() -> {
            Intent send = new Intent(Intent.ACTION_SEND);
            send.setType("text/plain");
            send.putExtra(Intent.EXTRA_TEXT, context.getString(R.string.share_text));
            Intent chooser = Intent.createChooser(send, null);
            chooser.addFlags(Intent.FLAG_ACTIVITY_NEW_TASK);
            context.startActivity(chooser);
        });
    }

    @Override public void showQuitHint(String text) {
        final String shown = text.isEmpty() ? context.getString(R.string.quit_hint) : text;
        ui.post(() -> Toast.makeText(context, shown, Toast.LENGTH_SHORT).show());
    }
}
