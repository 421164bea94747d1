# Install rules. The load command opens its dialog in the Samples folder beside the executable
# file itself, so the program and its samples live together in lib/visorgpx; bin/visorgpx is a
# relative symbolic link to it (the program resolves its own path through links, so started
# through the link it still finds lib/visorgpx/Samples). Include after the visorgpx target and
# DesktopFiles.cmake.

set(VISORGPX_INSTALL_PROGRAM_DIR lib/visorgpx)

install(TARGETS visorgpx RUNTIME DESTINATION ${VISORGPX_INSTALL_PROGRAM_DIR})

# Every file of the source Samples folder but its CMakeLists.txt, as the samples target copies
# them. Files, not the folder: a Samples folder reached through a link would be installed as
# that link.
file(GLOB visorgpx_samples LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Samples/*)
list(FILTER visorgpx_samples EXCLUDE REGEX "/CMakeLists\\.txt$")
install(FILES ${visorgpx_samples} DESTINATION ${VISORGPX_INSTALL_PROGRAM_DIR}/Samples)

# The link is made once in the build tree and installed as a link (file(INSTALL) keeps links),
# which works the same for `cmake --install --prefix`, DESTDIR and CPack.
set(visorgpx_link ${PROJECT_BINARY_DIR}/install-links/visorgpx)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/install-links)
file(CREATE_LINK ../${VISORGPX_INSTALL_PROGRAM_DIR}/visorgpx ${visorgpx_link} SYMBOLIC)
install(FILES ${visorgpx_link} DESTINATION bin)

install(FILES ${PROJECT_SOURCE_DIR}/packaging/visorgpx.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/invalid.example.visorgpx.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/visorgpx.svg DESTINATION share/icons/hicolor/scalable/apps)
# The renderings of DesktopFiles.cmake, from share/ of the build tree to share/ of the prefix.
install(DIRECTORY ${VISORGPX_BUILD_SHARE}/icons DESTINATION share)
install(FILES ${VISORGPX_MAN_PAGE} DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${VISORGPX_CHANGELOG} DESTINATION share/doc/visorgpx)
