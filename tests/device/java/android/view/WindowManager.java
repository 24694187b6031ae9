package android.view;

import org.lanerun.test.Calls;

public interface WindowManager {
  static int getNotchHeight(int orientation) {
    Calls.note("getNotchHeight " + orientation);
    return Calls.notchHeight;
  }
}
