# cmake -DBUILD_DIR=<build tree> -DWORK=<scratch folder> -P InstalledCatalogue.cmake
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen MORVIK_EXIT_AFTER_FIRST_PAINT=1
          HOME=${WORK}/home XDG_CONFIG_HOME=${WORK}/config
          ${prefix}/bin/morvik
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed morvik ended with ${rc}")
endif()

if(EXISTS ${prefix}/bin/polc.dat)
  message(FATAL_ERROR "the installed editor wrote its catalogue beside itself: ${prefix}/bin/polc.dat")
endif()
if(NOT EXISTS ${WORK}/config/morvik/polc.dat)
  message(FATAL_ERROR "no catalogue in the user's folder ${WORK}/config/morvik")
endif()
file(REMOVE_RECURSE ${WORK})
