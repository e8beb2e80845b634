# Installing the desktop game (cmake --install, make package): the binary in bin/, the asset
# tree in share/trevo/ (the binary finds it relative to itself, so any prefix works), the menu
# entry, the icons of the hicolor theme and the AppStream metainfo. `cmake --build <build>
# --target package` makes a Debian package whose dependencies dpkg-shlibdeps reads off the
# libraries the binary links.
include(GNUInstallDirs)

set(TREVO_APP_ID "org.trevo.Trevo")
set(packaging "${PROJECT_SOURCE_DIR}/packaging")

install(TARGETS trevo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The game looks for its tree at bin/../share/trevo: the data folder is fixed relative to bin/.
install(DIRECTORY "${TREVO_ASSET_ROOT}/Assets" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/trevo")
install(FILES "${packaging}/${TREVO_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/applications")
foreach(size 48 128 256)
  install(FILES "${packaging}/icons/trevo-${size}.png"
          DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps"
          RENAME "${TREVO_APP_ID}.png")
endforeach()
configure_file("${packaging}/${TREVO_APP_ID}.metainfo.xml.in" "${CMAKE_BINARY_DIR}/${TREVO_APP_ID}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_BINARY_DIR}/${TREVO_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/metainfo")
install(FILES "${PROJECT_SOURCE_DIR}/assets/LICENSES.md" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "trevo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "The Trevo developers <trevo@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The summary line comes first on its own; this is the long description under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "In each battle you steer a jointed robot arm; the spinning saw at its end cuts
 down a wall of bricks made from the level's picture, on real 2D physics.")
set(CPACK_STRIP_FILES ON)
include(CPack)
