# Files the desktop needs beside the program, made in the build tree from the sources in
# packaging/: the icon rendered from its SVG at the usual hicolor sizes, and the manual page and
# changelog compressed as Debian keeps them. The program finds the icons in share/ beside the
# build's bin/ folder as it finds them installed. Include before Install.cmake, after the
# program's library is defined.

find_program(VISORGPX_RSVG_CONVERT rsvg-convert)
if(NOT VISORGPX_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert renders the icon: install the package librsvg2-bin (scripts/setup.sh does)")
endif()
find_program(VISORGPX_GZIP gzip REQUIRED)

set(VISORGPX_ICON_SIZES 16 22 24 32 48 64 128 256)
set(visorgpx_icon_svg ${PROJECT_SOURCE_DIR}/packaging/visorgpx.svg)
set(VISORGPX_BUILD_SHARE ${PROJECT_BINARY_DIR}/share)
set(visorgpx_desktop_outputs)
foreach(size IN LISTS VISORGPX_ICON_SIZES)
  set(png ${VISORGPX_BUILD_SHARE}/icons/hicolor/${size}x${size}/apps/visorgpx.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VISORGPX_BUILD_SHARE}/icons/hicolor/${size}x${size}/apps
    COMMAND ${VISORGPX_RSVG_CONVERT} --width=${size} --height=${size} --format=png --output=${png} ${visorgpx_icon_svg}
    DEPENDS ${visorgpx_icon_svg}
    COMMENT "Rendering the ${size}x${size} icon"
    VERBATIM)
  list(APPEND visorgpx_desktop_outputs ${png})
  list(APPEND visorgpx_icon_pngs ${png})
endforeach()

# The same renderings decoded into the program, so that it shows its icon without reading or
# decoding a file at start. They are listed as the folders' names sort (128x128 before 16x16), the
# order in which programIcon() reads them from share/ and in which the window hands them to the desktop.
list(SORT visorgpx_icon_pngs)
add_executable(iconpixels ${PROJECT_SOURCE_DIR}/tools/iconpixels/main.cpp)
target_link_libraries(iconpixels PRIVATE Qt6::Gui)
set(visorgpx_icon_pixels ${PROJECT_BINARY_DIR}/generated/BuiltInIconPixels.cpp)
add_custom_command(OUTPUT ${visorgpx_icon_pixels}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/generated
  COMMAND iconpixels ${visorgpx_icon_pixels} ${visorgpx_icon_pngs}
  DEPENDS iconpixels ${visorgpx_icon_pngs}
  COMMENT "Decoding the icon's renderings into the program"
  VERBATIM)
target_sources(visorgpx_program PRIVATE ${visorgpx_icon_pixels})

# gzip -n leaves out the name and time, so the same source gives the same bytes.
set(VISORGPX_MAN_PAGE ${PROJECT_BINARY_DIR}/doc/visorgpx.1.gz)
set(VISORGPX_CHANGELOG ${PROJECT_BINARY_DIR}/doc/changelog.gz)
foreach(pair "visorgpx.1;${VISORGPX_MAN_PAGE}" "changelog;${VISORGPX_CHANGELOG}")
  list(GET pair 0 source)
  list(GET pair 1 output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/doc
    COMMAND ${VISORGPX_GZIP} -9 -n -c ${PROJECT_SOURCE_DIR}/packaging/${source} > ${output}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${source}
    COMMENT "Compressing ${source}")
  list(APPEND visorgpx_desktop_outputs ${output})
endforeach()

add_custom_target(visorgpx_desktop_files ALL DEPENDS ${visorgpx_desktop_outputs})
