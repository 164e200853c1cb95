# What `cmake --install` puts where, and the Debian package made of it (`make package`).
#
# One layout for every prefix, the usual one of a Linux program: the programs in PREFIX/bin, their
# data folder in PREFIX/share/grafsim/data, the desktop entry, MIME types and icon where desktops
# look for them. The program finds its data beside itself (the build tree: build/bin/data), or
# else at ../share/grafsim/data from its folder (platform/Chemins.h), so an installed tree works
# wherever its prefix is; the package installs the same tree under /usr.
#
# Programs and tools installed elsewhere in the tree use ${GRAFSIM_INSTALL_PROGRAMMES} (set in the
# top-level CMakeLists.txt), never ".", so that they land beside grafsim in bin/.

install(TARGETS grafsim grafsim-tables grafsim-elements RUNTIME DESTINATION ${GRAFSIM_INSTALL_PROGRAMMES})
install(DIRECTORY ${GRAFSIM_DONNEES}/ DESTINATION ${GRAFSIM_INSTALL_DONNEES})

# The desktop: an entry that opens both kinds of file, their MIME types (by name only), the icon
# in the hicolor theme as drawn (SVG) and at the sizes data/icone.cmake renders. Other desktop
# entries of the tree (the element creator) are installed by their own folders into the same place.
install(FILES ${PROJECT_SOURCE_DIR}/data/grafsim.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/grafsim.xml DESTINATION share/mime/packages)
install(FILES ${PROJECT_SOURCE_DIR}/data/grafsim.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(t ${GRAFSIM_TAILLES_ICONE})
  install(FILES ${GRAFSIM_ICONES}/${t}x${t}/apps/grafsim.png
          DESTINATION share/icons/hicolor/${t}x${t}/apps)
endforeach()

# The Debian package: the same tree under /usr. Its library dependencies are found by
# dpkg-shlibdeps from the programs themselves; the Qt platform plugins that show the windows
# are loaded at run time, so they are named here. The desktop, MIME and icon caches are brought
# up to date by the triggers of the packages that own them, on install and on removal alike.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME grafsim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "grafsim <grafsim@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching simulator for automation: circuits and GRAFCET charts")
set(CPACK_PACKAGE_DESCRIPTION
    "A student builds a small installation (cylinders, a press, motors, push buttons, switches,\n\
lamps, timers, sensors, workpieces, a conveyor, user-defined elements) on a drawing surface,\n\
works it with the mouse, and writes a GRAFCET (IEC 60848 chart) beside it; executing the\n\
chart moves the installation. Guide in French, English and Spanish.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/paquet)
include(CPack)
