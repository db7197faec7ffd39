# The path says the library: no source file outside a widgets/ folder may include a QtWidgets
# header, QPixmap or a header of a widgets/ folder (the core library never draws on screen), nor
# call the message box or a file dialog (core hands its messages back and the window shows them).
# The folders are layered, from the bottom up: common, preferences, document, controls, webgen,
# section, design, analysis, invitations, export, window, app. A file includes its own folder and
# the folders below it: only app/ includes app/ (the program stands on top of everything), only
# app/ and window/ include window/ (the survey window stands above its sections, which reach it
# through section/ alone), common/ includes nothing of the project but common/, section/ (what
# the sections share) none of the sections (the gap below aside). A folder outside the list
# (tools/) may include any but app/ and window/.
# Run in script mode:
#   cmake -DROOT=<source folder> -DWIDGET_HEADERS=<QtWidgets include folder> [-DPROGRAM=<files>]
#         [-DSERVICES=<files>] -P CheckLibraryBoundary.cmake
# PROGRAM lists paths (relative to ROOT) that belong to the program itself rather than to either
# library. SERVICES lists the files that keep the installed dialog services (they define what
# widget code calls). Fails with the offending files and lines.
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
# A call of the message box or of a file dialog, or a Qt dialog class named at all.
set(dialog_call "(^|[^A-Za-z0-9_])(MsgBox2|ShowOutcome|ShowError|FileDialogs|MessageBoxes)[ \t]*\\(|QMessageBox|QFileDialog")

set(layers common preferences document controls webgen section design analysis invitations export window app)
# Where a lower folder still includes a higher one, each entry naming the start of the including
# and of the included path: the preferences windows are built of the toolbar's controls. The list
# only shrinks.
set(layer_gaps
    "preferences/widgets/|controls/widgets/"
)

# Whether the source may include the header of another folder by the layering above.
function(layered_include_allowed source included result)
    set(${result} TRUE PARENT_SCOPE)
    string(REGEX MATCH "^[^/]+" from "${source}")
    string(REGEX MATCH "^[^/]+" to "${included}")
    if(from STREQUAL to OR NOT IS_DIRECTORY "${ROOT}/${to}")
        return()
    endif()
    if(from STREQUAL "common" OR to STREQUAL "app")
        set(${result} FALSE PARENT_SCOPE)
    elseif(to STREQUAL "window" AND NOT from STREQUAL "app")
        set(${result} FALSE PARENT_SCOPE)
    else()
        list(FIND layers "${from}" from_at)
        list(FIND layers "${to}" to_at)
        if(from_at GREATER -1 AND to_at GREATER from_at)
            set(${result} FALSE PARENT_SCOPE)
            foreach(gap IN LISTS layer_gaps)
                string(REPLACE "|" ";" pair "${gap}")
                list(GET pair 0 from_start)
                list(GET pair 1 to_start)
                string(FIND "${source}" "${from_start}" source_at)
                string(FIND "${included}" "${to_start}" included_at)
                if(source_at EQUAL 0 AND included_at EQUAL 0)
                    set(${result} TRUE PARENT_SCOPE)
                endif()
            endforeach()
        endif()
    endif()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.cpp")
set(offences "")
set(dialog_offences "")
set(layer_offences "")
foreach(source IN LISTS sources)
    file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" included "${line}")
        layered_include_allowed("${source}" "${included}" allowed)
        if(NOT allowed)
            string(APPEND layer_offences "\n  ${source}: ${line}")
        endif()
    endforeach()
    if(source MATCHES "(^|/)widgets/" OR source IN_LIST PROGRAM)
        continue()
    endif()
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"].*$" "\\1" included "${line}")
        get_filename_component(name "${included}" NAME)
        if(included MATCHES "^QtWidgets/" OR name IN_LIST forbidden OR included MATCHES "(^|/)widgets/")
            string(APPEND offences "\n  ${source}: ${line}")
        endif()
    endforeach()
    if(source IN_LIST SERVICES)
        continue()
    endif()
    # Whole lines, with the characters that CMake lists give a meaning to taken out.
    file(READ "${ROOT}/${source}" text)
    string(REGEX REPLACE "[][;\\\\]" " " text "${text}")
    string(REGEX MATCHALL "[^\n]*(MsgBox2|ShowOutcome|ShowError|FileDialogs|MessageBoxes|QMessageBox|QFileDialog)[^\n]*"
           lines "${text}")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "//.*$" "" code "${line}")
        if(code MATCHES "${dialog_call}")
            string(STRIP "${line}" shown)
            string(APPEND dialog_offences "\n  ${source}: ${shown}")
        endif()
    endforeach()
endforeach()
if(offences)
    message(SEND_ERROR "Widget headers outside a widgets/ folder (move the file, or keep it to QImage):"
                       "${offences}")
endif()
if(dialog_offences)
    message(SEND_ERROR "Message boxes or file dialogs outside a widgets/ folder (hand the message back as a "
                       "UserMessage, or ask in the window):${dialog_offences}")
endif()
if(layer_offences)
    message(SEND_ERROR "Includes across the folders' layering (a folder includes only itself and the folders "
                       "below it: common, preferences, document, controls, webgen, section, design, analysis, "
                       "invitations, export, window, app):${layer_offences}")
endif()
