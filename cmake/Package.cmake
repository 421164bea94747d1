# A Debian package of what Install.cmake installs: `cpack -G DEB` in the build folder, or the
# `package` target. Include after Install.cmake.

set(VISORGPX_MAINTAINER "visorgpx developers <visorgpx@example.invalid>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME visorgpx)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "visorgpx")
set(CPACK_PACKAGE_CONTACT "${VISORGPX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop viewer for GPS track files (GPX)")
set(CPACK_PACKAGE_INSTALL_DIRECTORY visorgpx)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME visorgpx)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VISORGPX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The summary above is the first line of the package's description; this is the rest. CPack
# indents every line by one space itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Visualizar ficheros GPX shows the track of a GPX file (or of a text file of
x=y pairs) as a line on a plane in a small 3D scene that can tilt and spin,
lists the track points in a grid and shows the path as text. Sample tracks
are installed beside the program, where its open dialog starts.")

# The text needs a font; the rest follows from the libraries the program links. dpkg-shlibdeps
# gives them with their versions when it is there (package dpkg-dev); otherwise the list is
# spelled out for Debian 12.
find_program(VISORGPX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VISORGPX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), libfontconfig1, libstdc++6, libc6, fonts-dejavu-core")
endif()

# Wayland desktops need Qt's Wayland plugin; Qt's own dialogs speak Spanish with its translations.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")

include(CPack)
