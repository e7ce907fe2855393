# cmake -DSITE=DIR -DWORKER=platform/web/offline.js -DFILES=index.html,page.js,... -P WebOffline.cmake
# Writes DIR/offline.js, the page's service worker, from WORKER: the names of
# the files it keeps (FILES, in DIR) and their version, a hash of their
# names and contents. A build that changes any of them changes the worker,
# which browsers then install in the old one's place.
if(NOT SITE OR NOT WORKER OR NOT FILES)
  message(FATAL_ERROR "usage: cmake -DSITE=DIR -DWORKER=FILE -DFILES=A,B,... -P WebOffline.cmake")
endif()
string(REPLACE "," ";" names "${FILES}")
set(sums "")
foreach(name IN LISTS names)
  if(NOT EXISTS "${SITE}/${name}")
    message(FATAL_ERROR "WebOffline: ${SITE}/${name} is not there")
  endif()
  file(SHA256 "${SITE}/${name}" digest)
  string(APPEND sums "${name} ${digest}\n")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING "${version}" 0 16 EMBREL_SITE_VERSION)
list(JOIN names " " EMBREL_SITE_FILES)
configure_file("${WORKER}" "${SITE}/offline.js.part" @ONLY)
file(RENAME "${SITE}/offline.js.part" "${SITE}/offline.js")
