package org.lanerun.engine;

import android.app.Activity;

// The engine's player activity, as the bridge finds it.
public class PlayerActivity extends Activity {
  public static Activity currentActivity = new PlayerActivity();
}
