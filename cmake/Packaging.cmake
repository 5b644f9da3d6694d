# Installing the editor and mrvtool as a desktop program, and the Debian package.
#   cmake --install build --prefix /usr/local
#   cd build && cpack            (writes morvik_<version>_<arch>.deb)

include(GNUInstallDirs)

install(TARGETS morvik mrvtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The theme icon is made from the same XPM the window shows, at build time.
add_executable(morvik_xpm_to_png ${CMAKE_CURRENT_LIST_DIR}/XpmToPng.cpp)
target_link_libraries(morvik_xpm_to_png PRIVATE Qt6::Gui morvik::warnings)
set(MORVIK_ICON_XPM ${PROJECT_SOURCE_DIR}/src/app/icons/morvik.xpm)
set(MORVIK_ICON_PNG ${CMAKE_BINARY_DIR}/share/icons/morvik.png)
add_custom_command(
  OUTPUT ${MORVIK_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/icons
  # A sanitizer build must not fail on what Qt keeps until exit.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:morvik_xpm_to_png> ${MORVIK_ICON_XPM} ${MORVIK_ICON_PNG}
  DEPENDS morvik_xpm_to_png ${MORVIK_ICON_XPM}
  COMMENT "Making the theme icon morvik.png from morvik.xpm"
  VERBATIM)
add_custom_target(morvik_icon ALL DEPENDS ${MORVIK_ICON_PNG})

install(FILES ${MORVIK_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/morvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/morvik-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME morvik.xml)

# Debian package. The libraries it links are found by dpkg-shlibdeps; the Qt platform
# plugins (a window for the editor, offscreen for mrvtool render) and the drawing
# font are loaded at run time, so they are named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvik)
set(CPACK_PACKAGE_VENDOR "Morvik")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stripboard layout editor (Hungarian user interface)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Morvik lays out electronic components on a stripboard of 51 x 21 holes joined in\n"
  "vertical strips of three. mrvtool prints its projects' parts lists and joined legs\n"
  "and draws them as PNG pictures from the command line.")
set(CPACK_PACKAGE_CONTACT "Morvik maintainers <morvik@example.invalid>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
include(CPack)
