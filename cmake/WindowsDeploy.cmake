# What a Windows executable built against the shared Qt and the MinGW run-time needs beside it
# to run on a machine that has neither (Qt's windeployqt does not run on Linux):
#   ladomer_deploy_runtime(<target> <folder> MODULES <Qt modules...> [EXECUTABLE <exe>])
# makes the target <target> (built by default) copy into <folder> the Qt libraries of the
# modules and, with any, the platform plug-ins (windows; offscreen, which the tests use), the style and image
# format plug-ins, the MinGW run-time DLLs (with libssp-0.dll in a hardened build), and the
# executable when one is named.
include_guard(GLOBAL)

function(ladomer_deploy_runtime name folder)
    cmake_parse_arguments(D "" "EXECUTABLE" "MODULES" ${ARGN})
    set(platforms)
    set(styles)
    set(imageformats)
    if(D_MODULES)
        set(plugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
        file(GLOB platforms ${plugins}/platforms/qwindows.dll ${plugins}/platforms/qoffscreen.dll)
        file(GLOB styles ${plugins}/styles/*.dll)
        file(GLOB imageformats ${plugins}/imageformats/*.dll)
        if(NOT platforms MATCHES "qwindows.dll")
            message(FATAL_ERROR "no Windows platform plug-in under ${plugins}")
        endif()
    endif()

    set(runtime)
    set(runtime_dlls libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    if(LADOMER_MINGW_SSP)
        # The stack protector's and the fortified functions' checks (cmake/LadomerHardening.cmake).
        list(APPEND runtime_dlls libssp-0.dll)
    endif()
    foreach(dll IN LISTS runtime_dlls)
        execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                        OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
            message(FATAL_ERROR "the MinGW run-time library ${dll} was not found")
        endif()
        list(APPEND runtime ${path})
    endforeach()

    set(libraries)
    foreach(module IN LISTS D_MODULES)
        list(APPEND libraries $<TARGET_FILE:Qt6::${module}>)
    endforeach()
    set(files ${runtime} ${libraries})
    if(D_EXECUTABLE)
        list(APPEND files $<TARGET_FILE:${D_EXECUTABLE}>)
    endif()

    set(copies COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
               COMMAND ${CMAKE_COMMAND} -E copy_if_different ${files} ${folder})
    foreach(kind platforms styles imageformats)
        if(${kind})
            list(APPEND copies COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/${kind}
                 COMMAND ${CMAKE_COMMAND} -E copy_if_different ${${kind}} ${folder}/${kind})
        endif()
    endforeach()
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.stamp)
    add_custom_command(OUTPUT ${stamp} ${copies}
        COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
        DEPENDS ${files} ${platforms} ${styles} ${imageformats}
        COMMENT "Deploying the run-time libraries into ${folder}"
        VERBATIM)
    add_custom_target(${name} ALL DEPENDS ${stamp})
endfunction()
