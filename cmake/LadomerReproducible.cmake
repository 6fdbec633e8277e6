# What makes two builds of the same commit byte for byte equal, wherever the source and build
# folders are and whenever the files were checked out:
# - the source and build folders are mapped to fixed names in debugging information and
#   __FILE__ (the build id of a stripped program is still a hash over them);
# - resources are written without the files' modification times (rcc format 1);
# - Windows executables carry no link time stamp;
# - installed folders are rwxr-xr-x whatever the umask of the one who builds.
# The packages take their times from the last commit (packaging/). The sanitizer and fuzzing
# builds are left as they are: their reports name the real paths.
include_guard(GLOBAL)

# For qt_add_resources(... OPTIONS ${LADOMER_RCC_OPTIONS}); AUTORCC takes it from
# CMAKE_AUTORCC_OPTIONS.
set(LADOMER_RCC_OPTIONS --format-version 1)
set(CMAKE_AUTORCC_OPTIONS ${LADOMER_RCC_OPTIONS})

if(NOT LADOMER_SANITIZE AND NOT LADOMER_BUILD_FUZZ AND NOT MSVC)
    # GCC takes the last map that matches, so the build folder, often inside the source
    # folder, comes second.
    add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
    if(NOT PROJECT_BINARY_DIR STREQUAL PROJECT_SOURCE_DIR)
        add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=./build)
    endif()
endif()
if(MINGW)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
