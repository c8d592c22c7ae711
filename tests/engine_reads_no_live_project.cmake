cmake_minimum_required(VERSION 3.20)

# Fails when an object of compute/, mechanics/ or numerics/ refers to the one
# project that the windows edit: a run computes from its own copy, which its
# procedures are given. Only the steps before a run, which lay the design on
# the mesh and name the results, and the windowless run's entry touch it.
set(allowed mesh_from_macros prescribed_data project_run)
string(REPLACE "|" ";" objects "${OBJECTS}")
foreach(object ${objects})
    if(NOT object MATCHES "/(compute|mechanics|numerics)/([a-z_]+)\\.cpp\\.o$")
        continue()
    endif()
    set(name ${CMAKE_MATCH_2})
    if(name IN_LIST allowed)
        continue()
    endif()
    execute_process(COMMAND nm --undefined-only ${object} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "nm failed on ${object}")
    endif()
    if(symbols MATCHES "(^|\n) *U project\n")
        message(SEND_ERROR "${CMAKE_MATCH_1}/${name}.cpp reads the edited project")
    endif()
endforeach()
