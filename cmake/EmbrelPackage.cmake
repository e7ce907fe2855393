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
  "It is a small 1990s Windows demo rebuilt to run on Linux. It can record\n"
  "its frames to an animated GIF or to PNG files, and it comes with a\n"
  "description for xscreensaver's settings dialog.")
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
# FFmpeg's libraries are opened at the first video, not linked, so
# dpkg-shlibdeps does not see them; the run goes on without them, saying so
# at a video, which is why they are recommended rather than required.
if(FFMPEG_FOUND)
  set(ffmpeg_packages)
  foreach(lib avcodec avformat avutil)
    string(REGEX MATCH "^[0-9]+" major "${FFMPEG_lib${lib}_VERSION}")
    list(APPEND ffmpeg_packages "lib${lib}${major}")
  endforeach()
  list(JOIN ffmpeg_packages ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)
endif()

include(CPack)
