# Each library shows the code above it its own headers and no others: they are linked
# into a folder of the build tree that holds just them, under the module's folder
# name ("board/BoardState.h"), and only that folder is on the include path of whoever
# links the library. An include that points the wrong way, or past a library one does
# not link, then fails to build instead of compiling by accident.
#
# morvik_library_headers(target [HEADERS a.h b.h ...]): without HEADERS, every header
# in the calling folder.
function(morvik_library_headers target)
  cmake_parse_arguments(L "" "" "HEADERS" ${ARGN})
  get_filename_component(module ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT L_HEADERS)
    file(GLOB L_HEADERS CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  endif()
  set(shown ${CMAKE_BINARY_DIR}/headers/${target})
  file(REMOVE_RECURSE ${shown})
  file(MAKE_DIRECTORY ${shown}/${module})
  foreach(header ${L_HEADERS})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${shown}/${module}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${shown})
endfunction()
