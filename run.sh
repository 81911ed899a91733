#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarnik4.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps"
# Only the program and what it loads at run time (the translator library and
# the language file come with it); the tests are built by test.sh.
echo "Building Tarnik4 (the first start takes a few minutes)..."
BUILD_TARGETS=Tarnik4 "$here/scripts/build"
program="$(cd "${BUILD_DIR:-$here/build}" && pwd)/bin/Tarnik4"
# The program runs in the home folder, as its desktop entry starts it: what it
# writes into its current folder (saw programs) goes there, never into this
# checkout. A file named relative to the folder run.sh was called in still
# means that file.
arguments=()
for argument in "$@"; do
    if [[ "$argument" != /* && "$argument" != -* && -e "$argument" ]]; then
        argument="$PWD/$argument"
    fi
    arguments+=("$argument")
done
cd "$HOME"
exec "$program" "${arguments[@]}"
