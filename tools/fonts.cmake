# The compiled-in code page 437 fonts: pcfonts takes them at build time from the font tables
# of the VGA BIOS image of Debian's vgabios package.
set(ARTPACK_VGA_BIOS /usr/share/vgabios/vgabios.bin CACHE FILEPATH
    "VGA BIOS image the machine's fonts are taken from")
if(NOT EXISTS ${ARTPACK_VGA_BIOS})
    message(FATAL_ERROR "VGA BIOS image ${ARTPACK_VGA_BIOS} is missing: the machine's fonts "
        "are taken from it. Install vgabios (./setup.sh does).")
endif()

set(fonts_cpp ${CMAKE_CURRENT_BINARY_DIR}/fonts.cpp)
add_custom_command(OUTPUT ${fonts_cpp}
    COMMAND pcfonts ${ARTPACK_VGA_BIOS} ${fonts_cpp}
    DEPENDS pcfonts ${ARTPACK_VGA_BIOS}
    COMMENT "Taking the code page 437 fonts from the VGA BIOS image"
    VERBATIM)
target_sources(pc_machine PRIVATE ${fonts_cpp})
