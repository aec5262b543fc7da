# What `cmake --install` puts where, and the Debian package CPack makes of it (scripts/package).
# CPack rather than a debian/ folder: the install rules here are the one list of what ships, used
# alike by `cmake --install --prefix DIR` and by the package, and building the package needs nothing
# beyond the build itself (no debhelper, no second build under dpkg-buildpackage).

# Installing (and CPack) takes what is built instead of building everything first: the package needs
# the program and the manual page, not the tests and benchmarks (scripts/package builds just those).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS trackbed RUNTIME DESTINATION ${TRACKBED_INSTALL_BINDIR})
install(DIRECTORY content/ DESTINATION ${TRACKBED_INSTALL_DATADIR}/content)
install(FILES packaging/org.trackbed.Trackbed.desktop DESTINATION share/applications)
install(FILES packaging/org.trackbed.Trackbed.svg DESTINATION share/icons/hicolor/scalable/apps)

# The screenshots in the metainfo are addresses (AppStream takes no local files): the folder where
# packaging/screenshots is published.
set(TRACKBED_SCREENSHOT_URL "https://trackbed.example/screenshots" CACHE STRING
    "Where packaging/screenshots/*.png are published, for the package's metainfo")
configure_file(packaging/org.trackbed.Trackbed.metainfo.xml.in
               ${CMAKE_CURRENT_BINARY_DIR}/packaging/org.trackbed.Trackbed.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/packaging/org.trackbed.Trackbed.metainfo.xml DESTINATION share/metainfo)

# Debian ships manual pages compressed; -n keeps the time stamp out, so the same page gives the same file.
set(MAN_PAGE ${CMAKE_CURRENT_BINARY_DIR}/packaging/trackbed.6.gz)
add_custom_command(OUTPUT ${MAN_PAGE}
  COMMAND gzip -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/packaging/trackbed.6 > ${MAN_PAGE}
  DEPENDS packaging/trackbed.6 VERBATIM)
add_custom_target(trackbed_man ALL DEPENDS ${MAN_PAGE})
install(FILES ${MAN_PAGE} DESTINATION share/man/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trackbed)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drive construction vehicles to build a rail station and its track")
set(CPACK_PACKAGE_DESCRIPTION "A single-player 3D driving game on one building site: career missions
with fill-bar objectives for a dump truck, a crane, a digger, a forklift, a road roller and a concrete
machine, free roam, a garage and a reward store.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Trackbed developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the interface's font is read from its file at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
