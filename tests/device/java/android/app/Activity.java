package android.app;

import android.content.ContentResolver;
import android.content.Context;
import org.lanerun.test.Calls;
import org.lanerun.test.TestVibrator;

public class Activity extends Context {
  private final TestVibrator vibrator = new TestVibrator();
  private final ContentResolver resolver = new ContentResolver();

  @Override public Object getSystemService(String name) {
    Calls.note("getSystemService " + name);
    return "vibrator".equals(name) ? vibrator : null;
  }
  @Override public Context getApplicationContext() { return this; }
  @Override public ContentResolver getContentResolver() { return resolver; }

  public boolean moveTaskToBack(boolean nonRoot) {
    Calls.note("moveTaskToBack " + nonRoot);
    return true;
  }
}
