# Running the Windows tests under wine64 (the cross-compiling emulator), in a private prefix in
# the build folder that a CTest fixture starts before them and stops after them.
#   ladomer_wine_test(<test>)   gives a test the prefix, the fixture and the environment below
include_guard(GLOBAL)

set(LADOMER_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(wine_prefix_script ${PROJECT_SOURCE_DIR}/tests/support/wine_prefix.sh)
add_test(NAME wine.prefix_start COMMAND bash ${wine_prefix_script} start ${LADOMER_WINE_PREFIX})
add_test(NAME wine.prefix_stop COMMAND bash ${wine_prefix_script} stop ${LADOMER_WINE_PREFIX})
set_tests_properties(wine.prefix_start PROPERTIES FIXTURES_SETUP wine_prefix)
set_tests_properties(wine.prefix_stop PROPERTIES FIXTURES_CLEANUP wine_prefix)

# Offscreen Qt on Windows reads its fonts from one folder: there, Liberation Sans and Serif, of
# the widths of Arial and Times New Roman, and nothing else, so that every sans face the program
# asks for comes out as the first (wine's own faces lay text out too loosely to be read back
# from a page).
set(liberation /usr/share/fonts/truetype/liberation)
file(COPY ${liberation}/LiberationSans-Regular.ttf ${liberation}/LiberationSans-Bold.ttf
          ${liberation}/LiberationSerif-Regular.ttf ${liberation}/LiberationSerif-Bold.ttf
     DESTINATION ${CMAKE_BINARY_DIR}/wine-fonts)

# wine hands a Windows program no QT_* variable of its own environment, but a WINEQT_* one
# under its name without WINE. QtTest writes to the debugger unless told to use standard error.
# wine's print spooler takes its printers from CUPS: pointed at a scheduler that does not
# exist, it has none, and the tests never reach the machine's printers.
set(LADOMER_WINE_ENVIRONMENT
    WINEPREFIX=${LADOMER_WINE_PREFIX}
    WINEARCH=win64
    WINEDEBUG=-all
    WINEDLLOVERRIDES=mscoree,mshtml=
    WINEQT_QPA_PLATFORM=offscreen
    WINEQT_QPA_FONTDIR=Z:${CMAKE_BINARY_DIR}/wine-fonts
    WINEQT_FORCE_STDERR_LOGGING=1
    CUPS_SERVER=${CMAKE_BINARY_DIR}/no-print-scheduler.sock
    CUPS_SERVERROOT=${CMAKE_BINARY_DIR}/no-print-scheduler)

function(ladomer_wine_test test)
    # The test's own QT_* settings reach the program under their WINEQT_* names.
    get_property(own TEST ${test} PROPERTY ENVIRONMENT)
    foreach(setting IN LISTS own)
        if(setting MATCHES "^QT_")
            set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT WINE${setting})
        endif()
    endforeach()
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${LADOMER_WINE_ENVIRONMENT})
    # Offscreen: no window reaches a display, whatever the shell running the tests has.
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION DISPLAY=unset:
                 WAYLAND_DISPLAY=unset:)
    set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine_prefix)
endfunction()

# A test program run once more on Windows' own platform, on a private display, in a prefix of
# its own with the Windows fonts (tests/support/wine_display_run.sh); its tests named
# <exe>@<suffix>. The programs that start windows on a display run one at a time.
#   ladomer_wine_display_test(NAME <exe> SUFFIX <suffix> [ENVIRONMENT <VAR=value>...]
#                             [ARGS <program arguments...>])
set(LADOMER_WINE_DISPLAY_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix-display)
function(ladomer_wine_display_test)
    cmake_parse_arguments(T "" "NAME;SUFFIX" "ENVIRONMENT;ARGS" ${ARGN})
    set(test ${T_NAME}@${T_SUFFIX})
    add_test(NAME ${test}
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/support/wine_display_run.sh
                     ${LADOMER_WINE_DISPLAY_PREFIX} $<TARGET_FILE:${T_NAME}> ${T_ARGS})
    set(environment)
    foreach(setting IN LISTS T_ENVIRONMENT)
        if(setting MATCHES "^QT_")
            set(setting WINE${setting})
        endif()
        list(APPEND environment ${setting})
    endforeach()
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
    set_property(TEST ${test} APPEND PROPERTY RESOURCE_LOCK wine_display)
endfunction()
