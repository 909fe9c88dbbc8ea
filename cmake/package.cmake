# The manual pages, one a command, and the Debian package of the installed pack:
# `cpack -G DEB` in the build folder (or the `package` target) writes
# artpack_VERSION_ARCH.deb with the programs in /usr/bin, their data in /usr/share/artpack
# and the manual pages in /usr/share/man/man1.
file(GLOB ARTPACK_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.1)
set(ARTPACK_MAN_DIR ${CMAKE_BINARY_DIR}/man)
foreach(page ${ARTPACK_MAN_PAGES})
    get_filename_component(name ${page} NAME)
    configure_file(${page} ${ARTPACK_MAN_DIR}/${name} @ONLY)
    install(FILES ${ARTPACK_MAN_DIR}/${name} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME artpack)
set(CPACK_PACKAGE_VENDOR KOLT)
set(CPACK_PACKAGE_CONTACT "The KOLT art pack")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "The KOLT art pack: art and RIP viewers, application form and music intro")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The BBS art group KOLT's pack of DOS programs on a PC of its own, shown in a window,
a terminal or headless: artview browses and shows ANSI and binary-text art by its SAUCE
records and tags untagged files, ripview shows RIPscrip pictures, appform is the group's
membership application form and songintro plays the group's tracker module.
artpack-render draws art files into PNG pictures, modmaker writes module files.")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# artview's start and exit screens follow the program's ELF image, which stripping would
# cut off.
set(CPACK_STRIP_FILES OFF)
include(CPack)
