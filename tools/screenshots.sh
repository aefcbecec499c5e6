#!/usr/bin/env bash
# Renders the program's screens to PNG files (default folder: screens/),
# without a display. Builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
./setup.sh
QT_QPA_PLATFORM=offscreen build/bin/quarvel_screenshots "${1:-screens}" examples/styrene-aibn-batch.qvc
echo "Screens written to ${1:-screens}/"
