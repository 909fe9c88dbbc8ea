# The intro's data, made from data/songintro at build time: the picture and the end text
# compiled into songintro_lib (songintro/intro_data.h), and the song's module file put into
# the pack under the name the program opens.
set(SONGINTRO_DATA ${CMAKE_SOURCE_DIR}/data/songintro)
add_intro_data(songintro_lib ${SONGINTRO_DATA}/picture.txt ${SONGINTRO_DATA}/endtext.txt)

# The program opens the code page 437 name 64h 92h C5h 92h 2Eh FEh 31h FEh; the platform
# maps it to this UTF-8 host name.
set(SONGINTRO_MODULE_NAME "dÆ┼Æ.■1■")
set(SONGINTRO_MODULE ${CMAKE_CURRENT_BINARY_DIR}/${SONGINTRO_MODULE_NAME})
add_custom_command(OUTPUT ${SONGINTRO_MODULE}
    COMMAND modmaker_tool song ${SONGINTRO_DATA}/song.txt ${SONGINTRO_MODULE}
    DEPENDS modmaker_tool ${SONGINTRO_DATA}/song.txt
    COMMENT "Making the song's module file")
add_custom_target(songintro_module ALL DEPENDS ${SONGINTRO_MODULE})
pack_data(songintro_module ${SONGINTRO_MODULE})
