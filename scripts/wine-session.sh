# Sourced by scripts/test and scripts/bench: Wine sessions inside build/, each
# a prefix, a virtual display of its own and a persistent wine server, for the
# caller's lifetime. Everything started here is stopped again when the caller
# exits, also after a failure or an interrupt.

export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
wine_sessions=()       # the prefix and display server of every session started
wine_session_boots=()  # the prefixes still being prepared
trap wine_session_stop EXIT
trap 'exit 130' INT TERM

# Starts the session of a prefix folder: its display at once, the prefix's
# preparation in the background (wine_session_ready waits for it). The
# display's name is kept in the prefix as "display". With a second prefix
# folder, whose session is opened too, the prefix is made as a copy of that
# one once it is ready (see wine_session_copy).
wine_session_open() {  # prefix folder [prefix folder to copy]
  local prefix="$1" base="${2:-}" displayfile xvfb
  mkdir -p "$prefix"
  rm -f "$prefix/ready"
  # Xvfb picks a free display itself and writes its number once it accepts
  # connections, so several sessions on one machine never race for one.
  displayfile="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" </dev/null >/dev/null 2>&1 &
  xvfb=$!
  wine_sessions+=("$xvfb $prefix")
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
  echo ":$(head -n1 "$displayfile")" >"$prefix/display"
  rm -f "$displayfile"

  # Wine's background services must not inherit our pipes, or whoever reads
  # our output waits for them forever.
  (
    export WINEPREFIX="$prefix" DISPLAY="$(cat "$prefix/display")"
    # Those waiting for this prefix to copy it go on also when a step failed.
    trap 'touch "$prefix/ready"' EXIT
    if [ -n "$base" ]; then
      while [ ! -e "$base/ready" ]; do sleep 0.2; done
      wine_session_copy "$base" "$prefix"
    fi
    wineboot -i </dev/null >/dev/null 2>&1
    # There is no window manager on this display. Wine's X11 driver waits up
    # to two seconds for one to withdraw every managed window that is hidden
    # or destroyed; unmanaged windows are withdrawn at once, with the frame
    # that Wine draws itself.
    if ! grep -q '^"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
      wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    fi
    # A program that crashes ends at once, its backtrace on standard error,
    # instead of waiting for someone to close Wine's crash dialog.
    if ! grep -q '^"ShowCrashDialog"=dword:00000000' "$WINEPREFIX/user.reg" 2>/dev/null; then
      wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    fi
    # The wine server writes the registry to the prefix when it ends; the
    # persistent one is started only then, so that a copy has all of it.
    wineserver -w </dev/null >/dev/null 2>&1
    wineserver -p </dev/null >/dev/null 2>&1
    # Wine ends the desktop process a moment after its last program, and the
    # next program starts it again, which takes seconds and hands it that
    # program's standard error: whoever reads the program's output then
    # waits for the desktop to end too. A program that waits for input that
    # never comes (its own pipe) keeps the desktop up for the session; the
    # services and the desktop are started before any test, with our output
    # at /dev/null, for the same reason.
    rm -f "$prefix/keeper"
    mkfifo "$prefix/keeper"
    wine cmd.exe /q /k <>"$prefix/keeper" >/dev/null 2>&1 &
    wineboot -i </dev/null >/dev/null 2>&1
  ) &
  wine_session_boots+=($!)
}

# A prefix holds 1.3 GB, nearly all of it Wine's libraries under
# C:\windows, which no test writes: a copy shares those files with the
# prefix it copies (hard links) and has everything else, the registry
# included, as its own. A copy made from the same Wine version is kept; one
# from another, or a prefix that is no copy, is made anew.
wine_session_copy() {  # prefix folder, prefix folder of the copy
  local base="$1" prefix="$2" shared="system32 syswow64 winsxs" folder
  if [ -f "$prefix/copied" ] && cmp -s "$base/.update-timestamp" "$prefix/.update-timestamp"; then return; fi
  find "$prefix" -mindepth 1 -maxdepth 1 ! -name display ! -name ready -exec rm -rf {} +
  tar -C "$base" --exclude=./display --exclude=./ready --exclude=./keeper --exclude=./exclusive.lock \
    --exclude=./copied $(for folder in $shared; do echo "--exclude=./drive_c/windows/$folder"; done) \
    -cf - . | tar -C "$prefix" -xf -
  for folder in $shared; do cp -al "$base/drive_c/windows/$folder" "$prefix/drive_c/windows/$folder"; done
  touch "$prefix/copied"
}

# Waits until every session opened so far has its prefix ready.
wine_session_ready() {
  local boot
  for boot in "${wine_session_boots[@]}"; do wait "$boot" || true; done
  wine_session_boots=()
}

# Makes a session this shell's own: the Wine programs it starts run in it.
wine_session_use() {  # prefix folder
  export WINEPREFIX="$1"
  DISPLAY="$(cat "$1/display")"
  export DISPLAY
}

# One session, ready, as this shell's own.
wine_session_start() {  # root [prefix folder name inside build/]
  local prefix="$1/build/${2:-wineprefix}"
  if [ ! -f "$prefix/system.reg" ]; then echo "Creating the Wine prefix (once per build tree) ..."; fi
  wine_session_open "$prefix"
  wine_session_ready
  wine_session_use "$prefix"
}

wine_session_stop() {
  local session
  for session in "${wine_sessions[@]}"; do
    WINEPREFIX="${session#* }" wineserver -k >/dev/null 2>&1 || true
    WINEPREFIX="${session#* }" wineserver -w >/dev/null 2>&1 || true
    kill "${session%% *}" 2>/dev/null || true
    wait "${session%% *}" 2>/dev/null || true
  done
  wine_sessions=()
}
