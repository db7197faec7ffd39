# Compiler cache, warnings and sanitizers shared by every target of the project.

find_program(ORVENDA_CCACHE ccache)
if(ORVENDA_CCACHE)
    # Precompiled headers need these sloppiness settings or ccache never hits.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${ORVENDA_CCACHE})
endif()

add_compile_options(-Wall -Wextra)
# The test build keeps the code warning-free.
if(ORVENDA_BUILD_TESTS)
    add_compile_options(-Werror)
endif()

# float-cast-overflow is not part of "undefined" in GCC: a document may hold any number, and a
# conversion out of range is undefined behaviour.
if(ORVENDA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined,float-cast-overflow)
    add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# Keeps link and debug-info time down on small CI machines.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(-gz -g1)
endif()

# Headers that nearly every translation unit includes; compiled once per target.
set(ORVENDA_PCH_HEADERS
    <QString> <QStringList> <QList> <QByteArray> <QHash> <QMap> <QVariant>
    <QDateTime> <QImage> <QColor> <memory> <vector> <functional>)
