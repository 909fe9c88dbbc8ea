# The include rules of the layers, checked over the source tree:
#   - a program includes the service headers and its own folder's headers, nothing else;
#   - a service header includes only service headers;
#   - the graphics interface includes the service headers and its own folder;
#   - the machine core includes itself and the frontend interface, never a service header;
#   - the DOS internals include themselves, the machine core and the service headers;
#   - the sound kit includes itself, the machine core and the service headers;
#   - what is shown (present/) includes the machine's face to frontends and itself;
#   - a frontend (frontend/<name>/) includes the frontend interface, its own folder, its
#     family's (realtime/ or unattended/), what is shown and the machine's face to
#     frontends: never another frontend, never the machine's internals or a service;
#   - nothing in platform/ includes a program, a test or a tool.
# The build runs these rules too, and fails when one is broken.
# Run as: cmake -DSOURCE_DIR=<checkout> -P cmake/include_rules.cmake
set(programs artview ripview appform songintro)
set(service "platform/(command|console|dos|keyboard|pchw|program|speaker|video)\\.h|platform/bgi/graphics\\.h|platform/dsik/sound\\.h")
# The machine's own constants, which the service headers give the programs.
set(constants "platform/machine/(pc_constants|bios_keys)\\.h")

# check(folder allowed_regex [FLAT]): every include in the C++ files below `folder` (only
# those directly in it, with FLAT) must match.
function(check folder allowed)
    if(ARGV2 STREQUAL "FLAT")
        file(GLOB sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    else()
        file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
    endif()
    foreach(source ${sources})
        file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
                set(name ${CMAKE_MATCH_1})
            elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
                set(name ${CMAKE_MATCH_1})
                # System headers; only a path into this tree is held to the rules.
                if(NOT name MATCHES "^(platform|artview|ripview|appform|songintro|tests|tools)/")
                    continue()
                endif()
            else()
                continue()
            endif()
            if(NOT name MATCHES "^(${allowed})$")
                file(RELATIVE_PATH where ${SOURCE_DIR} ${source})
                set_property(GLOBAL APPEND_STRING PROPERTY faults "\n  ${where}: ${name}")
            endif()
        endforeach()
    endforeach()
endfunction()

foreach(program ${programs})
    check(${program} "${service}|${program}/[^/]+\\.h|[^/]+\\.h")
endforeach()

# Headers directly in platform/ are the services'.
file(GLOB service_headers ${SOURCE_DIR}/platform/*.h)
foreach(header ${service_headers} ${SOURCE_DIR}/platform/bgi/graphics.h ${SOURCE_DIR}/platform/dsik/sound.h)
    if(EXISTS ${header})
        get_filename_component(name ${header} NAME)
        file(RELATIVE_PATH folder ${SOURCE_DIR} ${header})
        get_filename_component(folder ${folder} DIRECTORY)
        file(STRINGS ${header} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line ${lines})
            string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" included "${line}")
            if(NOT included MATCHES "^(${service}|${constants})$")
                set_property(GLOBAL APPEND_STRING PROPERTY faults "\n  ${folder}/${name}: ${included}")
            endif()
        endforeach()
    endif()
endforeach()

check(platform/bgi "${service}|platform/bgi/[^/]+\\.h")
check(platform/machine "platform/machine/[^/]+\\.h|platform/frontend/frontend\\.h")
check(platform/dsik "${service}|platform/dsik/[^/]+\\.h|platform/machine/[^/]+\\.h")
check(platform/dos "${service}|platform/dos/[^/]+\\.h|platform/machine/[^/]+\\.h")

# What the machine shows its frontends (machine_view.h and the types it hands over), the
# settings, the sound output, the key table and code page 437, and the host helpers that
# every layer shares; the rest of platform/machine/ (machine.h, the timer chip, the fonts)
# is the machine's own.
set(machine_face "platform/machine/(machine_view|screen|blink_phase|pc_constants|bios_keys|clock|settings|output_pace|audio|keymap|cp437|quoted_name|temp_file|ending_signals|utf8)\\.h")
check(platform/present "${machine_face}|platform/present/[^/]+\\.h")
check(platform/frontend "platform/frontend/frontend\\.h|${machine_face}" FLAT)
# Each frontend and the family it belongs to.
set(families realtime unattended window:realtime terminal:realtime headless:unattended)
foreach(entry ${families})
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 frontend)
    set(family ${frontend})
    list(LENGTH parts n)
    if(n GREATER 1)
        list(GET parts 1 family)
    endif()
    check(platform/frontend/${frontend} "platform/frontend/frontend\\.h|platform/frontend/(${frontend}|${family})/[^/]+\\.h|platform/present/[^/]+\\.h|${machine_face}")
endforeach()
# A frontend folder not named above belongs to no family yet: the frontend interface, its
# own folder, what is shown and the machine's face.
file(GLOB frontend_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/platform/frontend
    ${SOURCE_DIR}/platform/frontend/*)
foreach(folder ${frontend_folders})
    if(IS_DIRECTORY ${SOURCE_DIR}/platform/frontend/${folder} AND NOT "${families}" MATCHES "(^|;)${folder}(:|;|$)")
        check(platform/frontend/${folder} "platform/frontend/frontend\\.h|platform/frontend/${folder}/[^/]+\\.h|platform/present/[^/]+\\.h|${machine_face}")
    endif()
endforeach()
check(platform "platform/.*")

get_property(faults GLOBAL PROPERTY faults)
if(faults)
    message(FATAL_ERROR "Includes that break the layers' rules (CONTRIBUTING.md):${faults}")
endif()
message(STATUS "The layers' include rules hold.")
