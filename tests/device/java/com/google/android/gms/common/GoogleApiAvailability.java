package com.google.android.gms.common;

import android.content.Context;
import org.lanerun.test.Calls;

public class GoogleApiAvailability {
  private static final GoogleApiAvailability instance = new GoogleApiAvailability();

  public static GoogleApiAvailability getInstance() { return instance; }

  public int isGooglePlayServicesAvailable(Context context) {
    if (context == null) throw new NullPointerException("context");
    Calls.note("isGooglePlayServicesAvailable");
    return Calls.playServicesAnswer;
  }
}
