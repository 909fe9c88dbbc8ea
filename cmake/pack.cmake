# The pack installed (`cmake --install`, and the Debian package): the programs into bin/,
# their data files into share/artpack/. A program looks for its data beside itself, or in
# this folder relative to its own when it is there.
include(GNUInstallDirs)
set(ARTPACK_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/artpack)
file(RELATIVE_PATH ARTPACK_DATA_FROM_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
    ${CMAKE_INSTALL_FULL_DATADIR}/artpack)

# The target `pack`: everything the pack folder and the installed pack hold, and nothing
# else (./start.sh builds it).
add_custom_target(pack)

# pack_program(target): build the program straight into the pack folder; installed into bin/.
function(pack_program target)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PACK_DIR})
    pack_tool(${target})
endfunction()

# pack_tool(target): a user tool of the pack, left in its build folder; installed into bin/.
function(pack_tool target)
    install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    add_dependencies(pack ${target})
endfunction()

# pack_data(target file...): copy data files into the pack folder with the program; they are
# installed into the data folder.
function(pack_data target)
    foreach(file ${ARGN})
        get_filename_component(name ${file} NAME)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${PACK_DIR}/${name})
    endforeach()
    install(FILES ${ARGN} DESTINATION ${ARTPACK_INSTALL_DATADIR})
    add_dependencies(pack ${target})
endfunction()

# Every folder below `dir` that has a CMakeLists.txt is added, so each subsystem's tests and
# benchmarks register themselves.
function(add_subfolders dir)
    file(GLOB entries CONFIGURE_DEPENDS RELATIVE ${dir} ${dir}/*)
    list(SORT entries)
    foreach(entry ${entries})
        if(IS_DIRECTORY ${dir}/${entry} AND EXISTS ${dir}/${entry}/CMakeLists.txt)
            add_subdirectory(${dir}/${entry})
        endif()
    endforeach()
endfunction()

# add_program_library(program source...): the library of a program's modules,
# <program>_lib. Its include path holds the service headers and the program's own folder
# ("ripview/reader.h") and nothing else: another program's headers, the machine and the
# DOS internals cannot be included from it.
function(add_program_library program)
    add_library(${program}_lib STATIC ${ARGN})
    set(root ${CMAKE_BINARY_DIR}/include/programs/${program})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${program} ${root}/${program} SYMBOLIC)
    target_include_directories(${program}_lib PUBLIC ${root})
    target_link_libraries(${program}_lib PUBLIC services)
endfunction()
