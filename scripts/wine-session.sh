# Sourced by scripts/test and scripts/bench: a Wine prefix inside build/, a
# virtual display and a persistent wine server for the caller's lifetime.
# Everything started here is stopped again when the caller exits, also after
# a failure or an interrupt.

wine_session_start() {  # root
  export WINEPREFIX="$1/build/wineprefix"
  export WINEARCH=win64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="

  wine_session_xvfb=""
  trap wine_session_stop EXIT
  trap 'exit 130' INT TERM

  # A free display number for Xvfb.
  local display=90
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
  wine_session_xvfb=$!
  export DISPLAY=":$display"
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

  # Wine's background services must not inherit our pipes, or whoever reads
  # our output waits for them forever.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then echo "Creating the Wine prefix (once per build tree) ..."; fi
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1
  wineboot -i </dev/null >/dev/null 2>&1
}

wine_session_stop() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ -n "${wine_session_xvfb:-}" ]; then
    kill "$wine_session_xvfb" 2>/dev/null || true
    wait "$wine_session_xvfb" 2>/dev/null || true
  fi
}
