# What makes a release, for the package, the manual page and the metadata:
#   EMBREL_PRODUCT_VERSION  the program's version as its own version resource
#                           gives it (PRODUCTVERSION in res/embrel.rc, read
#                           here so that nothing repeats it), e.g. 1.0.0.1
#   EMBREL_RELEASE_DATE     the day that version was released, YYYY-MM-DD
#   EMBREL_RELEASE_RFC2822  the same day as a Debian changelog writes it
#   EMBREL_MAINTAINER       who answers for the package: Name <address>
#
# The resource carries no date (its file date is 0), so the release's time
# is kept here, beside the version: change both together.
set(release_time 1798070400)  # 2026-12-24 00:00 UTC, in seconds since 1970

set(EMBREL_MAINTAINER "The Embrel developers <developers@embrel.org>"
    CACHE STRING "Maintainer of the Debian package: Name <address>")

set(rc_file ${PROJECT_SOURCE_DIR}/res/embrel.rc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${rc_file})
file(STRINGS ${rc_file} rc_lines REGEX "^[ \t]*PRODUCTVERSION[ \t]")
set(number "[ \t]*([0-9]+)[ \t]*")
if(NOT rc_lines MATCHES "PRODUCTVERSION${number},${number},${number},${number}$")
  message(FATAL_ERROR "res/embrel.rc: no 'PRODUCTVERSION a,b,c,d' line to take the version from")
endif()
set(EMBREL_PRODUCT_VERSION "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.${CMAKE_MATCH_4}")

# string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set.
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${release_time})
string(TIMESTAMP EMBREL_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP EMBREL_RELEASE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

unset(release_time)
unset(rc_file)
unset(rc_lines)
unset(number)
unset(saved_epoch)
