/* The reference of the PDF details benchmark: the least a program on libcairo does to write the
 * same texts in the same fonts (the faces fontconfig gives for "Arial", regular and bold, embedded
 * as subsets) as PDF, in one document or in a document per respondent. Each respondent starts a
 * page with an outline entry and its header lines, then every (question, answer) row as two lines;
 * the document information names the program. Text is drawn as it comes, without wrapping or
 * shaping, which is less than the program does.
 *
 * cairo-details-reference SURVEY OUT one|each: OUT is the document, or the folder of the
 * respondents' documents (SUSID.pdf). */
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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

struct Page {
    cairo_t* cr;
    double y;
    int number; /* from 1 */
};

static void Line(struct Page* page, cairo_font_face_t* face, double size, const char* text) {
    if (page->y > 800) {
        cairo_show_page(page->cr);
        page->y = 50;
        ++page->number;
    }
    cairo_set_font_face(page->cr, face);
    cairo_set_font_size(page->cr, size);
    cairo_move_to(page->cr, 50, page->y + size);
    cairo_show_text(page->cr, text);
    page->y += size * 1.15;
}

static int Finish(cairo_surface_t* surface) {
    static const cairo_pdf_metadata_t entries[] = {CAIRO_PDF_METADATA_TITLE, CAIRO_PDF_METADATA_AUTHOR,
                                                   CAIRO_PDF_METADATA_SUBJECT, CAIRO_PDF_METADATA_KEYWORDS,
                                                   CAIRO_PDF_METADATA_CREATOR};
    for (size_t i = 0; i < sizeof entries / sizeof entries[0]; ++i) {
        cairo_pdf_surface_set_metadata(surface, entries[i], "Orvenda Survey");
    }
    cairo_surface_finish(surface);
    const int ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: %s SURVEY OUT one|each\n", argv[0]);
        return 2;
    }
    const int each = strcmp(argv[3], "each") == 0;
    sqlite3* db = NULL;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_stmt* users = NULL;
    sqlite3_stmt* rows = NULL;
    if (sqlite3_prepare_v2(db, "SELECT susid, ipaddress, answerdate FROM ovusers ORDER BY susid", -1, &users,
                           NULL) != SQLITE_OK ||
        sqlite3_prepare_v2(db,
                           "SELECT q.pregunta, coalesce(r.etiqueta, e.extraanswer, '[Skipped]') FROM ovanswers a "
                           "JOIN preddatos q ON q.preid = a.preid LEFT JOIN resddatos r ON r.resid = a.resid "
                           "LEFT JOIN ovextras e ON e.sreid = a.sreid WHERE a.susid = ? ORDER BY q.orden, a.resid",
                           -1, &rows, NULL) != SQLITE_OK) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    cairo_font_face_t* regular = Face("Arial");
    cairo_font_face_t* bold = Face("Arial:bold");
    cairo_surface_t* surface = NULL;
    struct Page page = {NULL, 50, 1};
    char text[4096];
    while (sqlite3_step(users) == SQLITE_ROW) {
        const int susid = sqlite3_column_int(users, 0);
        if (each || surface == NULL) {
            if (each) {
                snprintf(text, sizeof text, "%s/%d.pdf", argv[2], susid);
            }
            surface = cairo_pdf_surface_create(each ? text : argv[2], 595, 842);
            page.cr = cairo_create(surface);
            page.number = 1;
        } else {
            cairo_show_page(page.cr);
            ++page.number;
        }
        page.y = 50;
        snprintf(text, sizeof text, "%d", susid);
        char destination[32];
        snprintf(destination, sizeof destination, "page=%d", page.number);
        cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, text, destination,
                                      CAIRO_PDF_OUTLINE_FLAG_OPEN);
        snprintf(text, sizeof text, "User ID: %d", susid);
        Line(&page, bold, 16, text);
        snprintf(text, sizeof text, "IP: %s", (const char*)sqlite3_column_text(users, 1));
        Line(&page, bold, 16, text);
        snprintf(text, sizeof text, "Date: %s", (const char*)sqlite3_column_text(users, 2));
        Line(&page, bold, 16, text);
        page.y += 30;
        sqlite3_bind_int(rows, 1, susid);
        while (sqlite3_step(rows) == SQLITE_ROW) {
            Line(&page, bold, 12, (const char*)sqlite3_column_text(rows, 0));
            Line(&page, regular, 12, (const char*)sqlite3_column_text(rows, 1));
            page.y += 15;
        }
        sqlite3_reset(rows);
        if (each) {
            cairo_destroy(page.cr);
            if (!Finish(surface)) {
                fprintf(stderr, "could not write %d.pdf\n", susid);
                return 1;
            }
            surface = NULL;
        }
    }
    if (!each && surface != NULL) {
        cairo_destroy(page.cr);
        if (!Finish(surface)) {
            fprintf(stderr, "could not write %s\n", argv[2]);
            return 1;
        }
    }
    sqlite3_finalize(users);
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return 0;
}
