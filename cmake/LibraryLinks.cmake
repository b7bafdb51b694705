# contrail_write_library_links(file): writes, for every library made by contrail_library, its folder
# under src/ and the libraries it links directly, as a CMake script that cmake/CheckLibraryTable.cmake
# reads to hold docs/architecture.md's library table to the build.
function(contrail_write_library_links file)
  get_property(libraries GLOBAL PROPERTY CONTRAIL_LIBRARIES)
  set(text "set(libraries \"${libraries}\")\n")
  foreach(library IN LISTS libraries)
    get_target_property(dir ${library} SOURCE_DIR)
    cmake_path(RELATIVE_PATH dir BASE_DIRECTORY ${CONTRAIL_SRC})
    get_target_property(links ${library} LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    string(APPEND text "set(folder_${library} \"${dir}\")\nset(links_${library} \"${links}\")\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
