#!/bin/bash
# The sdl host's parts that need an X server, a test program run on one of
# its own. Usage: sdl_x11_parts.sh PROGRAM
set -u
# shellcheck source=SCRIPTDIR/../support/xserver.sh
source "$(dirname "$0")/../support/xserver.sh"
xvfb_prepare
xserver_start 1024x768x24
"$1"
