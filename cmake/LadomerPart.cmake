# One part of the program as one library: ladomer_<name>, also named ladomer::<name>, with its
# public headers in the part's include/ folder, its links and the project's warnings.
#   ladomer_add_part(NAME <name> SOURCES <file>... | ROOMS <folder>...
#                    [PUBLIC <lib>...] [PRIVATE <lib>...] [INCLUDES <public include dir>...]
#                    [AUTOMOC] [AUTORCC])
# Call it from the part's own CMakeLists.txt; anything particular to the part (generated
# headers, compile definitions, platform links) follows the call on the target. A part in
# rooms is still one library: each room folder adds its sources to it in its own
# CMakeLists.txt and has its public headers in its own include/ folder.
include_guard(GLOBAL)

function(ladomer_add_part)
    cmake_parse_arguments(P "AUTOMOC;AUTORCC" "NAME" "SOURCES;ROOMS;PUBLIC;PRIVATE;INCLUDES" ${ARGN})
    if(NOT P_NAME OR (NOT P_SOURCES AND NOT P_ROOMS))
        message(FATAL_ERROR "ladomer_add_part needs NAME and SOURCES or ROOMS")
    endif()
    set(target ladomer_${P_NAME})
    add_library(${target} ${P_SOURCES})
    add_library(ladomer::${P_NAME} ALIAS ${target})
    set(includes ${P_INCLUDES})
    if(P_SOURCES)
        list(PREPEND includes ${CMAKE_CURRENT_SOURCE_DIR}/include)
    endif()
    foreach(room ${P_ROOMS})
        list(APPEND includes ${CMAKE_CURRENT_SOURCE_DIR}/${room}/include)
        add_subdirectory(${room})
    endforeach()
    target_include_directories(${target} PUBLIC ${includes})
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_link_libraries(${target} PUBLIC ${P_PUBLIC} PRIVATE ${P_PRIVATE})
    set_target_properties(${target} PROPERTIES AUTOMOC ${P_AUTOMOC} AUTORCC ${P_AUTORCC})
    ladomer_warnings(${target})
endfunction()
