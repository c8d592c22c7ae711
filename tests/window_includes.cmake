# Fails when a window file reaches past its layer: ui/ leans on base/ and
# model/ only, and no window but the main window and the start-up includes the
# main window's header (they ask it through its door).
file(GLOB_RECURSE ui_files ${SRC}/ui/*.h ${SRC}/ui/*.cpp)
foreach(f ${ui_files})
    file(STRINGS ${f} lines REGEX "^#include \"")
    foreach(line ${lines})
        if(NOT line MATCHES "^#include \"(base|model|ui)/")
            message(SEND_ERROR "${f}: ${line}")
        endif()
    endforeach()
endforeach()

file(GLOB_RECURSE window_files ${SRC}/*/forms/*.h ${SRC}/*/forms/*.cpp ${SRC}/ui/*.h ${SRC}/ui/*.cpp ${SRC}/plot/*.h
     ${SRC}/plot/*.cpp)
foreach(f ${window_files})
    get_filename_component(name ${f} NAME)
    if(name STREQUAL "mdiQIM.cpp" OR name STREQUAL "startup.cpp")
        continue()
    endif()
    file(STRINGS ${f} lines REGEX "^#include \"shell/forms/mdiQIM.h\"")
    if(lines)
        message(SEND_ERROR "${f} includes the main window")
    endif()
endforeach()
