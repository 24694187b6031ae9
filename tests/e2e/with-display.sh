#!/usr/bin/env bash
# Runs a command with an X display: the one there is, or a private Xvfb started for it.
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then
  exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1024x1024x24" "$@"
