# The include rules over a tree of faults (faulty/) must fail and name each fault, and
# none of the includes the rules allow. Run as:
#   cmake -DRULES=<include_rules.cmake> -DTREE=<faulty> -P faults_found.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${TREE} -P ${RULES}
    RESULT_VARIABLE status ERROR_VARIABLE out OUTPUT_VARIABLE ignored)
if(status EQUAL 0)
    message(FATAL_ERROR "the rules found no fault in ${TREE}")
endif()
set(faults
    "platform/frontend/window/reads_the_machine.cpp: platform/console.h"
    "platform/frontend/window/reads_the_machine.cpp: platform/frontend/terminal/tty.h"
    "platform/frontend/window/reads_the_machine.cpp: platform/machine/machine.h"
    "platform/frontend/headless/other_family.cpp: platform/frontend/realtime/real_time_frontend.h"
    "platform/frontend/headless/other_family.cpp: platform/machine/timer_chip.h"
    "platform/machine/points_up.cpp: platform/video.h")
set(allowed
    "reads_the_machine.cpp: platform/frontend/realtime/real_time_frontend.h"
    "reads_the_machine.cpp: platform/machine/machine_view.h"
    "other_family.cpp: platform/frontend/unattended/unattended.h"
    "points_up.cpp: platform/machine/screen.h")
foreach(fault ${faults})
    string(FIND "${out}" "${fault}" at)
    if(at LESS 0)
        message(FATAL_ERROR "not named: ${fault}\n${out}")
    endif()
endforeach()
foreach(fine ${allowed})
    string(FIND "${out}" "${fine}\n" at)
    if(at GREATER_EQUAL 0)
        message(FATAL_ERROR "named though allowed: ${fine}\n${out}")
    endif()
endforeach()
