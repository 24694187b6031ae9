package android.os;

public abstract class Vibrator {
  public abstract void vibrate(long milliseconds);
  public abstract void vibrate(long[] pattern, int repeat);
  public abstract void vibrate(VibrationEffect effect);
  public abstract void cancel();
  public abstract boolean hasVibrator();
  public abstract boolean hasAmplitudeControl();
}
