# Sourced by the tests that run a program on a virtual X server.
# xvfb_prepare: skips the test (status 77) where xvfb-run is missing, and
# gives it a private folder ($work, removed at exit) and configuration.
xvfb_prepare() {
  command -v xvfb-run >/dev/null || { echo "xvfb-run missing: skipped"; exit 77; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  export XDG_CONFIG_HOME=$work/config
  unset WAYLAND_DISPLAY SDL_VIDEODRIVER
}
