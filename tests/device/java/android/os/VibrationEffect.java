package android.os;

import java.util.Arrays;

// The factories with the checks Android makes on their arguments.
public abstract class VibrationEffect {
  public static final int DEFAULT_AMPLITUDE = -1;

  public static VibrationEffect createOneShot(long milliseconds, int amplitude) {
    if (milliseconds <= 0) throw new IllegalArgumentException("timing must be positive");
    if (amplitude != DEFAULT_AMPLITUDE && (amplitude < 1 || amplitude > 255))
      throw new IllegalArgumentException("amplitude must either be DEFAULT_AMPLITUDE, or between 1 and 255 inclusive");
    return new Described("OneShot(" + milliseconds + ", " + amplitude + ")");
  }

  public static VibrationEffect createWaveform(long[] timings, int repeat) {
    return new Described("Waveform(" + Arrays.toString(timings) + ", " + repeat + ")");
  }

  public static VibrationEffect createWaveform(long[] timings, int[] amplitudes, int repeat) {
    if (timings.length != amplitudes.length)
      throw new IllegalArgumentException("timing and amplitude arrays must be of equal length");
    return new Described("Waveform(" + Arrays.toString(timings) + ", " + Arrays.toString(amplitudes) + ", " + repeat + ")");
  }

  public static VibrationEffect createPredefined(int effectId) {
    return new Described("Predefined(" + effectId + ")");
  }

  private static final class Described extends VibrationEffect {
    private final String text;
    Described(String text) { this.text = text; }
    @Override public String toString() { return text; }
  }
}
