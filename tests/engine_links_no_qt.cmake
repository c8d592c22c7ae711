# Fails when the engine library refers to any Qt symbol.
execute_process(COMMAND nm -C --undefined-only ${LIB} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${LIB}")
endif()
string(REGEX MATCH "Q[A-Z][A-Za-z]+::|qt_[a-z]" hit "${symbols}")
if(hit)
    message(FATAL_ERROR "the engine refers to Qt: ${hit}")
endif()
