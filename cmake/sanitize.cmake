# ARTPACK_SANITIZE: the address and undefined-behaviour sanitizers over everything built
# here, the programs, the build-time converters and the tests alike. Any undefined
# behaviour ends the run, and a leak at exit is a report too.
option(ARTPACK_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(ARTPACK_SANITIZE)
    # -O1 and line tables only: reports still name file and line, and the build is quicker.
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
        -fno-sanitize-recover=undefined -O1 -g1)
    add_link_options(-fsanitize=address,undefined)

    # Every test runs with these settings, and so do the programs the tests start. A
    # report ends the process with a status no program of the pack gives, so a test that
    # expects a program's own failure status cannot take a report for it. A suppressed leak
    # of a system library prints nothing, so tests of what a program writes stay exact.
    set(options ${CMAKE_BINARY_DIR}/sanitizer_options.cmake)
    file(WRITE ${options}
        "set(ENV{ASAN_OPTIONS} \"exitcode=86:detect_stack_use_after_return=1\")\n"
        "set(ENV{UBSAN_OPTIONS} \"exitcode=86:print_stacktrace=1\")\n"
        "set(ENV{LSAN_OPTIONS} \"suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0\")\n")
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES ${options})
endif()
