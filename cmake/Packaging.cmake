# Installing the editor and mrvtool as a desktop program, and the Debian package.
#   cmake --install build --prefix /usr/local
#   cd build && cpack            (writes morvik_<version>_<arch>.deb)
#
# An installed editor keeps its catalogue in the user's folder. It knows it is
# installed by the AppStream metadata installed below (see src/catalogue), so nothing
# of an installation may be made inside the build tree's bin/../share.

# Not CPACK_PACKAGE_CONTACT itself: older build trees keep a placeholder under that name.
set(MORVIK_MAINTAINER "Morvik maintainers <maintainers@users.noreply.c-seed-9dc643f5.example>"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\"")
set(CPACK_PACKAGE_CONTACT ${MORVIK_MAINTAINER})

# Every file that states the version must say the one being built.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in changelog_top LIMIT_COUNT 1)
file(READ ${CMAKE_CURRENT_LIST_DIR}/desktop/${MORVIK_APPSTREAM_ID}.metainfo.xml metainfo)
file(STRINGS ${PROJECT_SOURCE_DIR}/docs/man/morvik.1 morvik_th REGEX "^\\.TH")
file(STRINGS ${PROJECT_SOURCE_DIR}/docs/man/mrvtool.1 mrvtool_th REGEX "^\\.TH")
file(STRINGS ${PROJECT_SOURCE_DIR}/docs/man/en/morvik.1 morvik_en_th REGEX "^\\.TH")
file(STRINGS ${PROJECT_SOURCE_DIR}/docs/man/en/mrvtool.1 mrvtool_en_th REGEX "^\\.TH")
if(NOT changelog_top MATCHES "^morvik \\(${PROJECT_VERSION}\\) "
   OR NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\""
   OR NOT morvik_th MATCHES "\"Morvik ${PROJECT_VERSION}\""
   OR NOT mrvtool_th MATCHES "\"Morvik ${PROJECT_VERSION}\""
   OR NOT morvik_en_th MATCHES "\"Morvik ${PROJECT_VERSION}\""
   OR NOT mrvtool_en_th MATCHES "\"Morvik ${PROJECT_VERSION}\"")
  message(FATAL_ERROR "Version ${PROJECT_VERSION} needs its entry in cmake/debian/changelog.in and "
          "cmake/desktop/${MORVIK_APPSTREAM_ID}.metainfo.xml, and the .TH line of docs/man/*.1 and docs/man/en/*.1")
endif()
# The home page the "Névjegy" window names is the metadata's, and its picture is the README's.
string(FIND "${metainfo}" "<url type=\"homepage\">${MORVIK_HOMEPAGE}</url>" homepage_at)
string(FIND "${metainfo}" "<image>${MORVIK_HOMEPAGE}/docs/window.png</image>" screenshot_at)
if(homepage_at LESS 0 OR screenshot_at LESS 0)
  message(FATAL_ERROR "cmake/desktop/${MORVIK_APPSTREAM_ID}.metainfo.xml needs the home page ${MORVIK_HOMEPAGE} "
          "and the screenshot ${MORVIK_HOMEPAGE}/docs/window.png")
endif()

install(TARGETS morvik mrvtool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (cpack, cmake --install --strip) also drops the compilers' notes,
# as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    foreach(program morvik mrvtool)
      execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${program}\")
    endforeach()
  endif()")

# Theme icons, made at build time from the XPM the window shows: every hicolor size
# a desktop looks up, and the same drawing as an SVG.
add_library(morvik_iconset STATIC ${CMAKE_CURRENT_LIST_DIR}/icons/IconSet.cpp)
add_library(morvik::iconset ALIAS morvik_iconset)
target_include_directories(morvik_iconset PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(morvik_iconset PUBLIC Qt6::Gui PRIVATE morvik::warnings)
add_executable(morvik_icons ${CMAKE_CURRENT_LIST_DIR}/icons/MakeIcons.cpp)
target_link_libraries(morvik_icons PRIVATE morvik::iconset morvik::warnings)

set(MORVIK_ICON_XPM ${PROJECT_SOURCE_DIR}/src/app/icons/morvik.xpm)
set(MORVIK_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_dir ${CMAKE_BINARY_DIR}/icons/hicolor)
set(icon_files ${icon_dir}/scalable/apps/morvik.svg)
foreach(size IN LISTS MORVIK_ICON_SIZES)
  list(APPEND icon_files ${icon_dir}/${size}x${size}/apps/morvik.png)
endforeach()
add_custom_command(
  OUTPUT ${icon_files}
  # A sanitizer build must not fail on what Qt keeps until exit.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:morvik_icons> ${MORVIK_ICON_XPM} ${icon_dir} ${MORVIK_ICON_SIZES}
  DEPENDS morvik_icons ${MORVIK_ICON_XPM}
  COMMENT "Making the theme icons from morvik.xpm"
  VERBATIM)
add_custom_target(morvik_theme_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icon_dir} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/morvik.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/morvik-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME morvik.xml)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/desktop/${MORVIK_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the package's changelog, compressed the way Debian wants them:
# gzip -9, without the name and time stamp, so that the package is reproducible.
set(doc_build_dir ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${doc_build_dir}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${doc_build_dir}/changelog @ONLY)
set(gzipped)
foreach(source IN ITEMS ${PROJECT_SOURCE_DIR}/docs/man/morvik.1 ${PROJECT_SOURCE_DIR}/docs/man/mrvtool.1
                        ${doc_build_dir}/changelog)
  get_filename_component(name ${source} NAME)
  add_custom_command(
    OUTPUT ${doc_build_dir}/${name}.gz
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${source} ${doc_build_dir}/${name}.gz
    DEPENDS ${source}
    VERBATIM)
  list(APPEND gzipped ${doc_build_dir}/${name}.gz)
endforeach()
# The pages for readers of English, where man looks for a second language's pages.
foreach(name IN ITEMS morvik.1 mrvtool.1)
  set(source ${PROJECT_SOURCE_DIR}/docs/man/en/${name})
  add_custom_command(
    OUTPUT ${doc_build_dir}/en/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${doc_build_dir}/en
    COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${source} ${doc_build_dir}/en/${name}.gz
    DEPENDS ${source}
    VERBATIM)
  list(APPEND gzipped ${doc_build_dir}/en/${name}.gz)
endforeach()
add_custom_target(morvik_docs ALL DEPENDS ${gzipped})
install(FILES ${doc_build_dir}/morvik.1.gz ${doc_build_dir}/mrvtool.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${doc_build_dir}/en/morvik.1.gz ${doc_build_dir}/en/mrvtool.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/en/man1)
# Named for the package, not the project (CMAKE_INSTALL_DOCDIR would say "Morvik").
install(FILES ${doc_build_dir}/copyright ${doc_build_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/morvik)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME morvik)

# Debian package. The libraries it links are found by dpkg-shlibdeps; what Qt loads
# at run time is named here: the platform plugins (a window for the editor, offscreen
# for mrvtool render) and Qt's own Hungarian texts for its dialogs and buttons. The
# board's face is built into the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME morvik)
set(CPACK_PACKAGE_VENDOR "Morvik")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "stripboard layout editor (Hungarian user interface)")
# At most 80 columns a line, as Debian's policy asks.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Morvik lays out electronic components on a stripboard of 51 x 21 holes\n"
  "joined in vertical strips of three. mrvtool prints its projects' parts\n"
  "lists and joined legs and draws them as PNG pictures from the command line.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${MORVIK_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
include(CPack)
