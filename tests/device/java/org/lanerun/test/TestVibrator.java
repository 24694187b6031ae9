package org.lanerun.test;

import android.os.VibrationEffect;
import android.os.Vibrator;
import java.util.Arrays;

public final class TestVibrator extends Vibrator {
  @Override public void vibrate(long milliseconds) { Calls.note("vibrate " + milliseconds); }
  @Override public void vibrate(long[] pattern, int repeat) {
    if (repeat >= pattern.length) throw new ArrayIndexOutOfBoundsException(repeat);
    Calls.note("vibrate " + Arrays.toString(pattern) + " repeat " + repeat);
  }
  @Override public void vibrate(VibrationEffect effect) { Calls.note("vibrate " + effect + " on " + Calls.onWhichThread()); }
  @Override public void cancel() { Calls.note("cancel"); }
  @Override public boolean hasVibrator() { Calls.note("hasVibrator"); return true; }
  @Override public boolean hasAmplitudeControl() { Calls.note("hasAmplitudeControl"); return Calls.amplitudeControl; }
}
