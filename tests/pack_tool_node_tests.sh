#!/usr/bin/env bash
# The product-build tool's own tests (pack/test, Node's test runner): the
# translations against the built GUI launcher and its console twin, the
# builds against the four launchers of dist/.
#   pack_tool_node_tests.sh <launcher.exe> <launcherc.exe>
set -euo pipefail
pack="$(cd "$(dirname "$0")/../pack" && pwd)"
launcher="$1" console="$2"

# The tool's packages, at the versions its lockfile pins, installed again
# whenever the lockfile changed.
if ! cmp -s "$pack/package-lock.json" "$pack/node_modules/.installed-lock.json"; then
  (cd "$pack" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$pack/package-lock.json" "$pack/node_modules/.installed-lock.json"
fi
cd "$pack"
TAVO_LAUNCHER="$launcher" TAVO_LAUNCHER_CONSOLE="$console" node --test test/
