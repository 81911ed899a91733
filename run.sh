#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarnik4.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps"
# Only the program and what it loads at run time (the translator library and
# the language file come with it); the tests are built by test.sh.
echo "Building Tarnik4 (the first start takes a few minutes)..."
BUILD_TARGETS=Tarnik4 "$here/scripts/build"
exec "${BUILD_DIR:-$here/build}/bin/Tarnik4" "$@"
