# The compiled-in code page 437 fonts: mkfonts assembles them at build time from Debian's
# console fonts (console-data's VGA font, console-setup-linux's Uni2 fonts).
set(ARTPACK_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Folder of Debian's console fonts")
set(console_fonts
    ${ARTPACK_CONSOLE_FONTS}/default8x16.psf.gz
    ${ARTPACK_CONSOLE_FONTS}/Uni2-VGA14.psf.gz
    ${ARTPACK_CONSOLE_FONTS}/Uni2-VGA8.psf.gz)
foreach(font ${console_fonts})
    if(NOT EXISTS ${font})
        message(FATAL_ERROR "Console font ${font} is missing: the machine's fonts are made "
            "from it. Install console-data and console-setup-linux (./setup.sh does).")
    endif()
endforeach()

set(fonts_cpp ${CMAKE_CURRENT_BINARY_DIR}/fonts.cpp)
add_custom_command(OUTPUT ${fonts_cpp}
    COMMAND mkfonts ${console_fonts} ${fonts_cpp}
    DEPENDS mkfonts ${console_fonts}
    COMMENT "Assembling the code page 437 fonts"
    VERBATIM)
target_sources(pc_machine PRIVATE ${fonts_cpp})
