# Sourced by scripts/test and scripts/bench: a Wine prefix inside build/, a
# virtual display and a persistent wine server for the caller's lifetime.
# Everything started here is stopped again when the caller exits, also after
# a failure or an interrupt.

wine_session_start() {  # root [prefix folder name inside build/]
  export WINEPREFIX="$1/build/${2:-wineprefix}"
  export WINEARCH=win64
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="

  wine_session_xvfb=""
  trap wine_session_stop EXIT
  trap 'exit 130' INT TERM

  # Xvfb picks a free display itself and writes its number once it accepts
  # connections, so several sessions on one machine never race for one.
  local displayfile
  displayfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" </dev/null >/dev/null 2>&1 &
  wine_session_xvfb=$!
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -n1 "$displayfile")"
  rm -f "$displayfile"

  # Wine's background services must not inherit our pipes, or whoever reads
  # our output waits for them forever.
  if [ ! -f "$WINEPREFIX/system.reg" ]; then echo "Creating the Wine prefix (once per build tree) ..."; fi
  mkdir -p "$WINEPREFIX"
  wineserver -p </dev/null >/dev/null 2>&1
  wineboot -i </dev/null >/dev/null 2>&1
  # There is no window manager on this display. Wine's X11 driver waits up to
  # two seconds for one to withdraw every managed window that is hidden or
  # destroyed; unmanaged windows are withdrawn at once, with the frame that
  # Wine draws itself.
  if ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
  fi
}

wine_session_stop() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  if [ -n "${wine_session_xvfb:-}" ]; then
    kill "$wine_session_xvfb" 2>/dev/null || true
    wait "$wine_session_xvfb" 2>/dev/null || true
  fi
}
