# Cross-building the whole program for 64-bit Windows with the distribution's mingw-w64 compiler
# and Qt for MinGW (tools/mingw-qt/build.sh prints its prefix), with the tests run under wine64:
#   cmake -S . -B build-mingw -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DLADOMER_MINGW_QT=$(tools/mingw-qt/build.sh)
# Without LADOMER_MINGW_QT only the toolkit-free parts build (-DLADOMER_TOOLKIT_FREE_ONLY=ON).
# Everything is linked against the shared Qt and MinGW run-time libraries, which are deployed
# beside the program (cmake/WindowsDeploy.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-compilers.cmake)

set(LADOMER_MINGW_QT "$ENV{LADOMER_MINGW_QT}" CACHE PATH "Prefix of Qt built for MinGW")
if(LADOMER_MINGW_QT)
    list(APPEND CMAKE_FIND_ROOT_PATH ${LADOMER_MINGW_QT})
    # moc, rcc and uic are the host's, of the same Qt version.
    set(QT_HOST_PATH /usr CACHE PATH "")
    set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")
endif()

# Debian installs the 64-bit loader outside the search path.
find_program(LADOMER_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(LADOMER_WINE64 NAMES wine64 wine)
if(LADOMER_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${LADOMER_WINE64})
endif()
