# The layers check itself, on a tree made to fail it (faults/): it must fail, naming each fault.
#   cmake -DCHECK=<CheckLayers.cmake> -DFAULTS=<faults folder> -P check_catches_faults.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${FAULTS} -DBUILD_DIR=${FAULTS}/no-build
                        -P ${CHECK}
                RESULT_VARIABLE status ERROR_VARIABLE said OUTPUT_QUIET)
if(status EQUAL 0)
    message(FATAL_ERROR "FAIL: the layers check passed a tree made to fail it")
endif()
# CMake wraps a long message: the words count, not the lines.
string(REGEX REPLACE "[ \t\n]+" " " said "${said}")
string(REPLACE "${FAULTS}/" "" said "${said}")
set(expected
    "gui/a/src/one.cpp reaches into another folder's own files: ../../b/src/five.h"
    "gui/b/src/two.cpp: room b may not use room a: ladomer/gui/one.h"
    "gui/a:one is on a ring of includes, through gui/b:two"
    "gui/b:two is on a ring of includes, through gui/a:one"
    "gui/a:three is on a ring of includes, through gui/a:four"
    "gui/a:four is on a ring of includes, through gui/a:three"
    "the rooms of gui/ may use each other in a ring: c, d"
    "gui/src/stray.cpp lies in no room of gui/")
set(missed "")
foreach(fault ${expected})
    string(FIND "${said}" "${fault}" at)
    if(at EQUAL -1)
        list(APPEND missed "${fault}")
    endif()
endforeach()
# Nothing else: room a's use of room b is allowed.
string(REGEX MATCHALL "room [a-d] may not use" blamed "${said}")
list(LENGTH blamed blamed)
if(missed OR NOT blamed EQUAL 1)
    list(JOIN missed "\n  " missed)
    message(FATAL_ERROR "FAIL: the layers check did not name the faults expected:\n  ${missed}\n"
                        "It said: ${said}")
endif()
message(STATUS "the layers check catches its faults: ok")
