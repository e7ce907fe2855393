# Removes what one install laid down, as its manifest lists it:
#   cmake -DMANIFEST=FILE [-DDESTDIR=DIR] -P cmake/EmbrelUninstall.cmake
# CMake's own manifest (install_manifest.txt) names the files without the
# DESTDIR they went under, so that is given again; `make uninstall` passes
# the manifest that `make install` kept, whose paths have it already. Only
# the files and links the manifest names by absolute path are removed, and the
# program's own folders (named embrel) once they are empty; folders that
# others share, such as share/applications, stay. The manifest goes last,
# when everything in it is gone.
if(NOT DEFINED MANIFEST)
  message(FATAL_ERROR "usage: cmake -DMANIFEST=FILE -P EmbrelUninstall.cmake")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (make install writes it).")
endif()

file(STRINGS "${MANIFEST}" installed)
set(failed FALSE)
foreach(listed IN LISTS installed)
  if(NOT IS_ABSOLUTE "${listed}" OR listed MATCHES "(^|/)\\.\\.?(/|$)")
    message(WARNING "Not removed: '${listed}' is not a plain absolute path.")
    set(failed TRUE)
    continue()
  endif()
  set(path "${DESTDIR}${listed}")
  if(IS_DIRECTORY "${path}" AND NOT IS_SYMLINK "${path}")
    message(WARNING "Not removed: ${path} is a folder.")
    set(failed TRUE)
    continue()
  endif()
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      message(WARNING "Could not remove ${path}.")
      set(failed TRUE)
      continue()
    endif()
  else()
    message(STATUS "Already gone: ${path}")
  endif()

  get_filename_component(folder "${path}" DIRECTORY)
  get_filename_component(folder_name "${folder}" NAME)
  if(folder_name STREQUAL "embrel" AND IS_DIRECTORY "${folder}")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(NOT left)
      message(STATUS "Removing: ${folder}/")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "Some files were not removed; ${MANIFEST} is kept.")
endif()
file(REMOVE "${MANIFEST}")
