# jackloom_floor(<target> FOLDERS <folder>... [EXCLUDE <regex>] LINKS <target>...)
# One static library per floor of the source tree. Only the floor's own folders are public include paths;
# the floors below arrive through LINKS, and nothing above is visible.
set(JACKLOOM_FLOORS "")

function(jackloom_floor target)
    cmake_parse_arguments(FLOOR "" "EXCLUDE" "FOLDERS;LINKS" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS FLOOR_FOLDERS)
        file(GLOB dir_sources CONFIGURE_DEPENDS
            ${PROJECT_SOURCE_DIR}/${dir}/*.cpp
            ${PROJECT_SOURCE_DIR}/${dir}/*.h
            ${PROJECT_SOURCE_DIR}/${dir}/*.ui)
        list(APPEND sources ${dir_sources})
    endforeach()
    if(FLOOR_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${FLOOR_EXCLUDE}")
    endif()
    add_library(${target} STATIC ${sources})
    foreach(dir IN LISTS FLOOR_FOLDERS)
        target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/${dir})
    endforeach()
    target_link_libraries(${target} PUBLIC ${FLOOR_LINKS})
    jackloom_warnings(${target})
    set(JACKLOOM_FLOORS ${JACKLOOM_FLOORS} ${target} PARENT_SCOPE)
endfunction()
