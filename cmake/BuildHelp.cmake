# cmake -DSOURCE=<resources/help> -DPICTURES=<docs/screenshots> -DOUTPUT=<data/Help> -P BuildHelp.cmake
#
# Lays out the local help: the authored pages and their style sheet, and in "pictures" the
# screenshots that the pages show, taken from the program's own screenshots so that the help
# pictures the windows as they are built. A page that shows a picture no screenshot has stops
# the build naming both.
foreach(variable SOURCE PICTURES OUTPUT)
    if(NOT ${variable})
        message(FATAL_ERROR "BuildHelp.cmake needs -D${variable}=...")
    endif()
endforeach()

file(REMOVE_RECURSE "${OUTPUT}")
file(MAKE_DIRECTORY "${OUTPUT}/pictures")
file(GLOB pages "${SOURCE}/*.html")
file(GLOB sheets "${SOURCE}/*.css")
file(COPY ${pages} ${sheets} DESTINATION "${OUTPUT}")

set(missing)
foreach(page IN LISTS pages)
    file(READ "${page}" text)
    string(REGEX MATCHALL "src=\"pictures/[^\"]+\"" shown "${text}")
    foreach(reference IN LISTS shown)
        string(REGEX REPLACE "^src=\"pictures/([^\"]+)\"$" "\\1" name "${reference}")
        if(name MATCHES "/|^\\.")
            list(APPEND missing "${page}: ${name} (not a plain file name)")
        elseif(EXISTS "${PICTURES}/${name}")
            file(COPY "${PICTURES}/${name}" DESTINATION "${OUTPUT}/pictures")
        else()
            list(APPEND missing "${page}: ${name}")
        endif()
    endforeach()
endforeach()
if(missing)
    list(JOIN missing "\n  " lines)
    message(FATAL_ERROR "The help shows pictures that docs/screenshots does not hold:\n  ${lines}")
endif()
