# Fails when a library of src/ includes a header of a library above it.
#   cmake -DSOURCE_ROOT=<folder holding the library folders> -P check-layers.cmake
#
# The libraries stand in layers: the platform layer, the engine and the
# translator at the bottom, the model above them, the subsystems above the
# model (side by side), and the app on top. A library includes its own
# headers and those of lower layers only. An include is placed by its folder
# ("model/Class_tlumaczenie.h") or, for a bare name, by the library whose
# folder holds a header of that name (its own first); names found nowhere
# (Qt, the system, generated files) are not ours and pass.

if(NOT SOURCE_ROOT)
    message(FATAL_ERROR "SOURCE_ROOT is not set")
endif()

set(layer_platform 0)
set(layer_engine 0)
set(layer_translator 0)
set(layer_model 1)
set(layer_optimisation 2)
set(layer_preview 2)
set(layer_sawprograms 2)
set(layer_stock 2)
set(layer_imports 2)
set(layer_app 3)
set(libraries platform engine translator model optimisation preview sawprograms stock imports app)

# The library a path under SOURCE_ROOT belongs to: its first folder, or app
# for the files at the top (main.cpp beside the library folders).
function(library_of path out)
    file(RELATIVE_PATH relative "${SOURCE_ROOT}" "${path}")
    string(REGEX MATCH "^[^/]+/" first "${relative}")
    string(REGEX REPLACE "/$" "" first "${first}")
    if(first AND DEFINED layer_${first})
        set(${out} ${first} PARENT_SCOPE)
    elseif(NOT first)
        set(${out} app PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# Every header name, with the libraries that hold one of that name.
file(GLOB_RECURSE headers "${SOURCE_ROOT}/*.h")
foreach(header ${headers})
    library_of("${header}" library)
    if(NOT library)
        continue()
    endif()
    get_filename_component(name "${header}" NAME)
    string(MAKE_C_IDENTIFIER "${name}" key)
    list(APPEND holders_${key} ${library})
endforeach()

file(GLOB_RECURSE sources "${SOURCE_ROOT}/*.h" "${SOURCE_ROOT}/*.cpp")
set(violations "")
foreach(source ${sources})
    library_of("${source}" from)
    if(NOT from)
        continue()
    endif()
    file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
        set(to "")
        if(included MATCHES "^([^/]+)/" AND DEFINED layer_${CMAKE_MATCH_1})
            set(to ${CMAKE_MATCH_1})
        else()
            get_filename_component(name "${included}" NAME)
            string(MAKE_C_IDENTIFIER "${name}" key)
            if(DEFINED holders_${key})
                list(FIND holders_${key} ${from} own)
                if(own EQUAL -1)
                    list(GET holders_${key} 0 to)
                else()
                    set(to ${from})
                endif()
            endif()
        endif()
        if(NOT to OR to STREQUAL from)
            continue()
        endif()
        set(upward FALSE)
        if(layer_${to} GREATER layer_${from})
            set(upward TRUE)
        elseif(layer_${to} EQUAL layer_${from} AND layer_${from} LESS 2)
            # Below the subsystems the libraries of one layer stand apart.
            set(upward TRUE)
        endif()
        if(upward)
            file(RELATIVE_PATH shown "${SOURCE_ROOT}" "${source}")
            string(APPEND violations "  ${shown} (${from}) includes \"${included}\" of ${to}\n")
        endif()
    endforeach()
endforeach()

if(violations)
    message(FATAL_ERROR "Includes that point upward or sideways between the lower layers:\n${violations}")
endif()
message(STATUS "Every include points downward")
