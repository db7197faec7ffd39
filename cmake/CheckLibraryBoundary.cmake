# The path says the library: no source file outside a widgets/ folder may include a QtWidgets
# header or QPixmap (the core library never draws on screen). Run in script mode:
#   cmake -DROOT=<source folder> -DWIDGET_HEADERS=<QtWidgets include folder> [-DPROGRAM=<files>]
#         -P CheckLibraryBoundary.cmake
# PROGRAM lists paths (relative to ROOT) that belong to the program itself rather than to either
# library. Fails with the offending files and lines.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT OR NOT WIDGET_HEADERS)
    message(FATAL_ERROR "CheckLibraryBoundary: ROOT and WIDGET_HEADERS are required")
endif()
file(GLOB widget_header_paths LIST_DIRECTORIES false "${WIDGET_HEADERS}/*")
if(NOT widget_header_paths)
    message(FATAL_ERROR "CheckLibraryBoundary: no QtWidgets headers in ${WIDGET_HEADERS}")
endif()
set(forbidden QPixmap qpixmap.h QBitmap qbitmap.h)
foreach(header_path IN LISTS widget_header_paths)
    get_filename_component(header "${header_path}" NAME)
    list(APPEND forbidden "${header}")
endforeach()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
set(offences "")
foreach(source IN LISTS sources)
    if(source MATCHES "(^|/)widgets/" OR source IN_LIST PROGRAM)
        continue()
    endif()
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" included "${line}")
        get_filename_component(name "${included}" NAME)
        if(included MATCHES "^QtWidgets/" OR name IN_LIST forbidden)
            string(APPEND offences "\n  ${source}: ${line}")
        endif()
    endforeach()
endforeach()
if(offences)
    message(FATAL_ERROR "Widget headers outside a widgets/ folder (move the file, or keep it to QImage):"
                        "${offences}")
endif()
