# The hardening of the program as it ships, for every target of the build (the tests and
# benchmarks run what ships). Off with LADOMER_HARDEN=OFF; the sanitizer and fuzzing builds
# keep their own flags and take none of it.
#
# Linux: the compiler and linker flags of Debian's dpkg-buildflags with hardening=+all (taken
# from it when it is installed, else the same list as Debian 12 gives): the strong stack
# protector, _FORTIFY_SOURCE=2 in optimised builds, format string checks, read-only relocations
# with immediate binding; and besides, where the compiler has them, stack clash protection and
# control-flow protection (CET). Position-independent executables are the compiler's default.
#
# Windows (MinGW): the strong stack protector and _FORTIFY_SOURCE=2, both served by GCC's
# libssp-0.dll, which is deployed beside the program (cmake/WindowsDeploy.cmake). The linker
# already marks executables for high-entropy ASLR and DEP. MinGW has no Control Flow Guard, its
# linker can't mark an executable CET-compatible, and Windows probes the stack of every large
# frame on its own, so nothing else is added there.
include_guard(GLOBAL)
include(CheckCXXCompilerFlag)

option(LADOMER_HARDEN "Build with the distribution's hardening flags" ON)

function(ladomer_dpkg_hardening_flags out_compile out_link)
    # Debian 12's dpkg-buildflags with hardening=+all, for machines without dpkg-dev.
    set(compile -Wdate-time -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat
                -Werror=format-security)
    set(link -Wl,-z,relro -Wl,-z,now)
    find_program(LADOMER_DPKG_BUILDFLAGS dpkg-buildflags)
    if(LADOMER_DPKG_BUILDFLAGS)
        # A clean environment: DEB_*FLAGS_APPEND and a user's settings would change the bytes.
        set(env ${CMAKE_COMMAND} -E env --unset=DEB_BUILD_OPTIONS --unset=DEB_CPPFLAGS_APPEND
            --unset=DEB_CXXFLAGS_APPEND --unset=DEB_LDFLAGS_APPEND --unset=DEB_CPPFLAGS_SET
            --unset=DEB_CXXFLAGS_SET --unset=DEB_LDFLAGS_SET --unset=XDG_CONFIG_HOME
            HOME=/nonexistent DEB_BUILD_MAINT_OPTIONS=hardening=+all)
        set(compile)
        set(link)
        foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
            execute_process(COMMAND ${env} ${LADOMER_DPKG_BUILDFLAGS} --get ${kind}
                            OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                            RESULT_VARIABLE result)
            if(NOT result EQUAL 0)
                message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
            endif()
            separate_arguments(flags UNIX_COMMAND "${flags}")
            foreach(flag IN LISTS flags)
                # The build type chooses optimisation and debugging information, and the
                # build maps its own paths (cmake/LadomerReproducible.cmake).
                if(flag MATCHES "^-(g|O)" OR flag MATCHES "prefix-map=")
                    continue()
                endif()
                if(kind STREQUAL "LDFLAGS")
                    list(APPEND link ${flag})
                else()
                    list(APPEND compile ${flag})
                endif()
            endforeach()
        endforeach()
    endif()
    set(${out_compile} ${compile} PARENT_SCOPE)
    set(${out_link} ${link} PARENT_SCOPE)
endfunction()

function(ladomer_apply_hardening)
    if(NOT LADOMER_HARDEN OR LADOMER_SANITIZE OR LADOMER_BUILD_FUZZ OR MSVC)
        return()
    endif()
    if(MINGW)
        set(compile -D_FORTIFY_SOURCE=2 -fstack-protector-strong)
        set(link -fstack-protector-strong)
        # For cmake/WindowsDeploy.cmake, which then ships libssp-0.dll.
        set(LADOMER_MINGW_SSP ON PARENT_SCOPE)
    else()
        ladomer_dpkg_hardening_flags(compile link)
        foreach(flag -fstack-clash-protection -fcf-protection)
            string(MAKE_C_IDENTIFIER "LADOMER_HAS${flag}" has)
            check_cxx_compiler_flag(${flag} ${has})
            if(${has} AND NOT flag IN_LIST compile)
                list(APPEND compile ${flag})
            endif()
        endforeach()
    endif()
    set(applied)
    foreach(flag IN LISTS compile)
        if(flag MATCHES "^-D_FORTIFY_SOURCE")
            # The fortified functions need the optimiser; without it glibc only warns.
            add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
        else()
            add_compile_options(${flag})
        endif()
        list(APPEND applied ${flag})
    endforeach()
    add_link_options(${link})
    list(APPEND applied ${link})
    list(JOIN applied " " text)
    message(STATUS "Hardening: ${text}")
endfunction()
