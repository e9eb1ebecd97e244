# Removes exactly the files an install put in place, as its manifest lists
# them, and then the program's own folders (those named reelkeeper) when they
# are left empty. Standard folders such as bin or share/man/man1 stay.
#   cmake -DMANIFEST=BUILD/install_manifest.txt -P tools/uninstall.cmake
if(NOT MANIFEST)
  message(FATAL_ERROR "uninstall: give the install manifest with -DMANIFEST=...")
endif()
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "uninstall: there is no ${MANIFEST}; nothing has been installed from this "
                      "build folder (run the same install again first, then uninstall)")
endif()

file(STRINGS "${MANIFEST}" installed)
set(own_folders "")
foreach(file IN LISTS installed)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
    if(EXISTS "${file}" OR IS_SYMLINK "${file}")
      message(FATAL_ERROR "uninstall: cannot remove ${file}")
    endif()
  endif()
  get_filename_component(folder "${file}" DIRECTORY)
  get_filename_component(name "${folder}" NAME)
  if(name STREQUAL "reelkeeper")
    list(APPEND own_folders "${folder}")
  endif()
endforeach()

list(REMOVE_DUPLICATES own_folders)
foreach(folder IN LISTS own_folders)
  file(GLOB left "${folder}/*" "${folder}/.*")
  if(IS_DIRECTORY "${folder}" AND NOT left)
    message(STATUS "Removing ${folder}")
    file(REMOVE_RECURSE "${folder}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")
