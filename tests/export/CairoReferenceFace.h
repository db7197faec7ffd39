/* Shared by the benchmarks' C programs on libcairo: the face fontconfig gives for a name, as the
 * program's text finds it, or the end of the program when there is none. */
#pragma once

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <stdio.h>
#include <stdlib.h>

static cairo_font_face_t* Face(const char* name) {
    FcPattern* pattern = FcNameParse((const FcChar8*)name);
    FcConfigSubstitute(NULL, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(NULL, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == NULL) {
        fprintf(stderr, "no font for %s\n", name);
        exit(1);
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}
