# What `cmake --install` puts under the prefix, and the Debian package that
# `cpack -G DEB` makes of it:
#   bin/Kelda2017, bin/kelda                     the window program and the runner
#   lib/kelda/libKelda2017_DLL.so                the engine library
#   lib/libkelda.so, lib/libkelda.a              the engine as a library for other programs,
#   include/kelda/kelda.h, include/kelda/version.h with its headers
#   lib/python3/dist-packages/kelda.*.so         the Python module (python/CMakeLists.txt)
#   share/kelda/manual/, share/kelda/examples/   the user's manual and the example projects
#   share/kelda/kelda-results.schema.json        the JSON Schema of `kelda --json` documents
#   share/applications/kelda.desktop             the menu entry, which opens .kd8d files
#   share/mime/packages/kelda.xml                the project file type (*.kd8d)
#   share/icons/hicolor/scalable/apps/kelda.svg  the application icon

install(TARGETS kelda RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS Kelda2017_DLL LIBRARY DESTINATION ${KELDA_INSTALL_LIBRARY_DIR})
install(TARGETS libkelda libkelda_shared
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${PROJECT_SOURCE_DIR}/engine/api/kelda/kelda.h
  ${CMAKE_BINARY_DIR}/generated/kelda/version.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelda)
install(FILES ${PROJECT_SOURCE_DIR}/engine/api/kelda-results.schema.json
  DESTINATION ${KELDA_INSTALL_DATA_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${KELDA_INSTALL_DATA_DIR}/examples
  FILES_MATCHING PATTERN "*.kd8d")

if(KELDA_BUILD_APP)
  install(TARGETS Kelda2017 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/doc/manual/ DESTINATION ${KELDA_INSTALL_DATA_DIR}/manual
    OPTIONAL)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/kelda.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/kelda-mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME kelda.xml)
  install(FILES ${PROJECT_SOURCE_DIR}/app/resources/icons/kelda.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelda)
set(CPACK_PACKAGE_VENDOR Velmar)
set(CPACK_PACKAGE_CONTACT "Velmar")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drilled-shaft design under axial load")
set(CPACK_PACKAGE_DESCRIPTION
  "KELDA analyses single drilled shafts (bored, cast-in-place piles, straight or belled)
under axial load in layered soil and rock: capacity against length with allowable stress
design or load and resistance factor design, load-settlement curves by load transfer,
rock sockets and design charts. The package holds the window program Kelda2017, the
command-line runner kelda, the engine library, the user's manual and example projects.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The linked libraries (Qt, OpenGL, GLU, libxlsxwriter) are found by dpkg-shlibdeps;
# the plugins Qt loads at run time are named here: the X11 platform and the SVG icons.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
# xdg-open is the default external editor and opens the manual in the browser;
# the Python module gives its results as NumPy arrays.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, python3-numpy")
include(CPack)
