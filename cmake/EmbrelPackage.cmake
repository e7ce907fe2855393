# The Debian package: `cpack -G DEB` (or `make deb`) turns what
# `cmake --install` lays out under /usr into embrel_<version>_<arch>.deb,
# the version taken from the program's own version resource and the
# libraries it needs computed from the binary by dpkg-shlibdeps.
include(${PROJECT_SOURCE_DIR}/cmake/EmbrelRelease.cmake)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME embrel)
set(CPACK_PACKAGE_VERSION ${EMBREL_PRODUCT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Embrel developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "flame demo with a word drifting through the fire")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Embrel takes the screen as a 640 x 480 display with 256 palette colours\n"
  "and plays a flame: the word KORVAL drifts across the screen and bounces\n"
  "off its edges while flames burn up from the bottom, and every pixel cools\n"
  "as it rises, so the word leaves a trail of fire. Escape ends it.\n"
  "\n"
  "Alt+Enter or F11 switches between full screen and a window, F12 saves the\n"
  "picture as a PNG in the pictures folder and Shift+F12 starts and stops an\n"
  "MP4 video of it in the videos folder. It can also record its frames as it\n"
  "runs: to an MP4 (H.264) or WebM (VP9) video, an animated GIF or one PNG\n"
  "file a frame.\n"
  "\n"
  "It is written as a small 1990s Windows demo, an MFC single-document\n"
  "application drawing through DirectDraw and GDI, and runs on Linux on a\n"
  "platform of its own. It comes with a description for xscreensaver's\n"
  "settings dialog.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# No source package: CPack's would take in the build tree with the sources;
# a `git archive` is the source.
set(CPACK_SOURCE_GENERATOR "")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${EMBREL_MAINTAINER})
# Not "games": a demo, and Debian keeps that section for programs in /usr/games.
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The face the program asks for ("Times New Roman") is matched to
# Liberation Serif; nothing in the binary says so, so it is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
# Recommended, as the program runs without them:
# - FFmpeg's libraries, opened at the first video, not linked, so
#   dpkg-shlibdeps does not see them; without them a video says so and the
#   run goes on.
# - A Japanese font for the window's title ("無題 - Embrel"), which the
#   window manager draws; without one it shows boxes. IPA Gothic is small
#   (12 MB against Noto CJK's 91) and fontconfig picks it for those letters
#   in any face; a desktop that has Noto CJK or another Japanese gothic
#   (fonts-japanese-gothic) needs nothing more.
set(recommends)
if(FFMPEG_FOUND)
  foreach(lib avcodec avformat avutil)
    string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${lib}_VERSION}")
    list(APPEND recommends "lib${lib}${major}")
  endforeach()
endif()
list(APPEND recommends "fonts-ipafont-gothic | fonts-noto-cjk | fonts-japanese-gothic")
list(JOIN recommends ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)

include(CPack)
