#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tarnik4.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/install-deps"
"$here/scripts/build"
exec "${BUILD_DIR:-$here/build}/bin/Tarnik4" "$@"
