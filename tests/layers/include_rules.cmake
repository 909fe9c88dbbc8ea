# The include rules of the layers, checked over the source tree:
#   - a program includes the service headers and its own folder's headers, nothing else;
#   - a service header includes only service headers;
#   - the graphics interface includes the service headers and its own folder;
#   - the machine core includes itself, the service headers and the frontend interface;
#   - the DOS internals include themselves, the machine core and the service headers;
#   - the sound kit includes itself, the machine core and the service headers;
#   - nothing in platform/ includes a program, a test or a tool.
# Run as: cmake -DSOURCE_DIR=<checkout> -P include_rules.cmake
set(programs artview ripview appform songintro)
set(service "platform/(command|console|dos|keyboard|pchw|program|speaker|video)\\.h|platform/bgi/graphics\\.h|platform/dsik/sound\\.h")

# check(folder allowed_regex): every include in the C++ files below `folder` must match.
function(check folder allowed)
    file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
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
            if(NOT included MATCHES "^(${service})$")
                set_property(GLOBAL APPEND_STRING PROPERTY faults "\n  ${folder}/${name}: ${included}")
            endif()
        endforeach()
    endif()
endforeach()

check(platform/bgi "${service}|platform/bgi/[^/]+\\.h")
check(platform/machine "${service}|platform/machine/[^/]+\\.h|platform/frontend/frontend\\.h")
check(platform/dsik "${service}|platform/dsik/[^/]+\\.h|platform/machine/[^/]+\\.h")
check(platform/dos "${service}|platform/dos/[^/]+\\.h|platform/machine/[^/]+\\.h")
check(platform "platform/.*")

get_property(faults GLOBAL PROPERTY faults)
if(faults)
    message(FATAL_ERROR "Includes that break the layers' rules (CONTRIBUTING.md):${faults}")
endif()
message(STATUS "The layers' include rules hold.")
