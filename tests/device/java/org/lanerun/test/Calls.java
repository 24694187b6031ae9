package org.lanerun.test;

// What the stand-ins were asked, one line per call, and the answers the test sets.
public final class Calls {
  private static final StringBuilder log = new StringBuilder();
  public static int playServicesAnswer = 0;
  public static int notchHeight = 0;
  public static int accelerometerRotation = 1;
  public static boolean amplitudeControl = true;

  public static synchronized void note(String line) {
    log.append(line).append('\n');
  }

  // Everything noted since the last take.
  public static synchronized String take() {
    String text = log.toString();
    log.setLength(0);
    return text;
  }

  public static String onWhichThread() {
    return Thread.currentThread().getName();
  }

  private Calls() {}
}
