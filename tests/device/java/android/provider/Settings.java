package android.provider;

import android.content.ContentResolver;
import org.lanerun.test.Calls;

public final class Settings {
  public static final class System {
    public static int getInt(ContentResolver resolver, String name) {
      if (resolver == null) throw new NullPointerException("resolver");
      Calls.note("Settings.System.getInt " + name);
      return Calls.accelerometerRotation;
    }
  }
}
