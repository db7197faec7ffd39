/* The reference of the PDF results report benchmark: the least a program on libcairo does to write
 * the same pages as PDF with its charts as drawings. Every question starts a page with its text in
 * bold and an outline entry under its survey page's; a choice question then has its chart, 495 by
 * 297 points at the program's place, drawn as shapes and text (the title band with the question,
 * the plot's background, a column in depth per option with its share and its label, the base
 * line and the frame), and its table of counts (label, percentage, count); an open or date question
 * its typed answers' rows (row number, respondent, answer). The faces are those fontconfig gives
 * for "Arial", regular and bold, and for the charts' "DejaVu Sans", embedded as subsets; the
 * document information names the program. Text is drawn as it comes, without wrapping or shaping,
 * which is less than the program does.
 *
 * cairo-report-reference SURVEY OUT */
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "CairoReferenceFace.h"

static cairo_font_face_t* regular;
static cairo_font_face_t* bold;
static cairo_font_face_t* chart_face;
static cairo_font_face_t* chart_bold;

struct Page {
    cairo_surface_t* surface;
    cairo_t* cr;
    double y;
    int number; /* from 1 */
    int drawn;  /* anything on the page yet */
};

static void NewPage(struct Page* page) {
    if (page->drawn) {
        cairo_show_page(page->cr);
        ++page->number;
    }
    page->y = 50;
    page->drawn = 0;
}

static void Text(cairo_t* cr, cairo_font_face_t* face, double size, double x, double y, const char* text) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text);
}

static void RightText(cairo_t* cr, cairo_font_face_t* face, double size, double right, double y,
                      const char* text) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text, &extents);
    cairo_move_to(cr, right - extents.x_advance, y);
    cairo_show_text(cr, text);
}

/* A table row of three cells: x and width of each, the last two right-aligned when numbers. */
static void Row(struct Page* page, const char* cells[3], const double xs[3], const double widths[3],
                const int right[3], cairo_font_face_t* face) {
    if (page->y > 700) {
        NewPage(page);
    }
    page->drawn = 1;
    const double baseline = page->y + 11;
    for (int i = 0; i < 3; ++i) {
        if (right[i]) {
            RightText(page->cr, face, 12, xs[i] + widths[i], baseline, cells[i]);
        } else {
            Text(page->cr, face, 12, xs[i], baseline, cells[i]);
        }
    }
    page->y += 14 + 15;
}

static void Rect(cairo_t* cr, double r, double g, double b, double x, double y, double w, double h) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}

static void Face3(cairo_t* cr, double r, double g, double b, const double* corners) {
    cairo_set_source_rgb(cr, r, g, b);
    cairo_move_to(cr, corners[0], corners[1]);
    for (int i = 2; i < 8; i += 2) {
        cairo_line_to(cr, corners[i], corners[i + 1]);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

/* The chart of the option counts at (x, y), 495 x 297, as the program's default kind draws it:
 * a column in depth per option with its share above it and its label (two lines) below. */
static void Chart(cairo_t* cr, double x, double y, const char* title, char labels[][256], const int* counts,
                  int options, int respondents) {
    const double width = 495;
    const double height = 297;
    const double band = 21;
    Rect(cr, 0.76, 0.76, 0.76, x, y, width, height);
    cairo_set_source_rgb(cr, 1, 1, 1);
    Text(cr, chart_bold, 11, x + 3, y + 13, title);
    Rect(cr, 1, 1, 1, x + 1, y + band - 4, width - 2, height - band + 2);
    int largest = 1;
    for (int i = 0; i < options; ++i) {
        largest = counts[i] > largest ? counts[i] : largest;
    }
    const double base = y + 185;
    const double plot = 150;
    const double slot = (width - 40) / (options > 0 ? options : 1);
    const double depth = 6;
    for (int i = 0; i < options; ++i) {
        const double bx = x + 25 + slot * i;
        const double tall = plot * counts[i] / largest;
        const double top = base - tall;
        Rect(cr, 0.47, 0.74, 1, bx, top, 30, tall);
        const double roof[8] = {bx, top, bx + depth, top - depth, bx + 30 + depth, top - depth, bx + 30, top};
        Face3(cr, 0.31, 0.49, 0.66, roof);
        const double side[8] = {bx + 30, top, bx + 30 + depth, top - depth, bx + 30 + depth, base - depth, bx + 30,
                                base};
        Face3(cr, 0.16, 0.24, 0.33, side);
        char value[32];
        snprintf(value, sizeof value, "%.0f%%", respondents ? 100.0 * counts[i] / respondents : 0.0);
        cairo_set_source_rgb(cr, 0, 0, 0);
        Text(cr, chart_face, 11, bx + 3, top + 12, value);
        /* The label broken before its last two words, as the program wraps it in its slot. */
        const char* cut = strchr(labels[i], ' ');
        char first[256];
        snprintf(first, sizeof first, "%.*s", cut ? (int)(cut - labels[i]) : (int)strlen(labels[i]), labels[i]);
        Text(cr, chart_face, 11, bx, base + 19, first);
        if (cut != NULL) {
            Text(cr, chart_face, 11, bx, base + 32, cut + 1);
        }
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_move_to(cr, x + 1, base + 0.5);
    cairo_line_to(cr, x + width - 1, base + 0.5);
    cairo_stroke(cr);
    Rect(cr, 0.76, 0.76, 0.76, x, y + height - 1, width, 1);
    Rect(cr, 0.76, 0.76, 0.76, x + width - 1, y, 1, height);
}

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s SURVEY OUT\n", argv[0]);
        return 2;
    }
    sqlite3* db = NULL;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_stmt *pages = NULL, *questions = NULL, *options = NULL, *typed = NULL, *total = NULL;
    if (sqlite3_prepare_v2(db, "SELECT pagid, nombre FROM pagddatos ORDER BY orden", -1, &pages, NULL) ||
        sqlite3_prepare_v2(db, "SELECT preid, tipid, pregunta FROM preddatos WHERE pagid = ? ORDER BY orden", -1,
                           &questions, NULL) ||
        sqlite3_prepare_v2(db,
                           "SELECT r.etiqueta, coalesce(s.cantidad, 0) FROM resddatos r LEFT JOIN resdresumen s "
                           "ON s.resid = r.resid WHERE r.preid = ? ORDER BY r.valor",
                           -1, &options, NULL) ||
        sqlite3_prepare_v2(db,
                           "SELECT a.preid, a.susid, e.extraanswer FROM ovextras e JOIN ovanswers a ON "
                           "a.sreid = e.sreid JOIN preddatos q ON q.preid = a.preid ORDER BY q.orden, e.sraid",
                           -1, &typed, NULL) ||
        sqlite3_prepare_v2(db, "SELECT count(*) FROM ovusers", -1, &total, NULL)) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_step(total);
    int typed_row = sqlite3_step(typed);
    const int respondents = sqlite3_column_int(total, 0);
    regular = Face("Arial");
    bold = Face("Arial:bold");
    chart_face = Face("DejaVu Sans");
    chart_bold = Face("DejaVu Sans:bold");
    struct Page page = {NULL, NULL, 50, 1, 0};
    page.surface = cairo_pdf_surface_create(argv[2], 595, 842);
    page.cr = cairo_create(page.surface);
    const double option_x[3] = {50, 430, 500}, option_w[3] = {370, 60, 60};
    const int option_right[3] = {0, 1, 1};
    const double typed_x[3] = {50, 100, 170}, typed_w[3] = {40, 60, 375};
    const int typed_right[3] = {1, 1, 0};
    char destination[32];
    char labels[64][256];
    int counts[64];
    while (sqlite3_step(pages) == SQLITE_ROW) {
        snprintf(destination, sizeof destination, "page=%d", page.number + page.drawn);
        const int parent = cairo_pdf_surface_add_outline(page.surface, CAIRO_PDF_OUTLINE_ROOT,
                                                         (const char*)sqlite3_column_text(pages, 1), destination,
                                                         CAIRO_PDF_OUTLINE_FLAG_OPEN);
        sqlite3_bind_int(questions, 1, sqlite3_column_int(pages, 0));
        while (sqlite3_step(questions) == SQLITE_ROW) {
            const int preid = sqlite3_column_int(questions, 0);
            const int tipid = sqlite3_column_int(questions, 1);
            const char* text = (const char*)sqlite3_column_text(questions, 2);
            NewPage(&page);
            page.drawn = 1;
            snprintf(destination, sizeof destination, "page=%d", page.number);
            cairo_pdf_surface_add_outline(page.surface, parent, text, destination, CAIRO_PDF_OUTLINE_FLAG_OPEN);
            cairo_set_source_rgb(page.cr, 0, 0, 0);
            Text(page.cr, bold, 12, 50, 61, text);
            page.y = 50 + 14 + 15;
            if (tipid == 3) {
                int n = 0;
                sqlite3_bind_int(options, 1, preid);
                while (sqlite3_step(options) == SQLITE_ROW && n < 64) {
                    snprintf(labels[n], sizeof labels[n], "%s", (const char*)sqlite3_column_text(options, 0));
                    counts[n++] = sqlite3_column_int(options, 1);
                }
                sqlite3_reset(options);
                Chart(page.cr, 50, page.y, text, labels, counts, n, respondents);
                cairo_set_source_rgb(page.cr, 0, 0, 0);
                page.y += 298 + 30;
                const char* header[3] = {"Answers", "%", "#"};
                Row(&page, header, option_x, option_w, option_right, bold);
                for (int i = 0; i < n; ++i) {
                    char percent[32], count[32];
                    snprintf(percent, sizeof percent, "%.0f", respondents ? 100.0 * counts[i] / respondents : 0.0);
                    snprintf(count, sizeof count, "%d", counts[i]);
                    const char* cells[3] = {labels[i], percent, count};
                    Row(&page, cells, option_x, option_w, option_right, regular);
                }
            } else {
                const char* header[3] = {"#", "User ID", "Answers"};
                Row(&page, header, typed_x, typed_w, typed_right, bold);
                /* The typed answers of every question come in one pass, in the questions' order. */
                int number = 0;
                while (typed_row == SQLITE_ROW && sqlite3_column_int(typed, 0) <= preid) {
                    if (sqlite3_column_int(typed, 0) == preid) {
                        char row[32], susid[32];
                        snprintf(row, sizeof row, "%d", ++number);
                        snprintf(susid, sizeof susid, "%d", sqlite3_column_int(typed, 1));
                        const char* cells[3] = {row, susid, (const char*)sqlite3_column_text(typed, 2)};
                        Row(&page, cells, typed_x, typed_w, typed_right, regular);
                    }
                    typed_row = sqlite3_step(typed);
                }
            }
        }
        sqlite3_reset(questions);
    }
    static const cairo_pdf_metadata_t entries[] = {CAIRO_PDF_METADATA_TITLE, CAIRO_PDF_METADATA_AUTHOR,
                                                   CAIRO_PDF_METADATA_SUBJECT, CAIRO_PDF_METADATA_KEYWORDS,
                                                   CAIRO_PDF_METADATA_CREATOR};
    for (size_t i = 0; i < sizeof entries / sizeof entries[0]; ++i) {
        cairo_pdf_surface_set_metadata(page.surface, entries[i], "Orvenda Survey");
    }
    cairo_destroy(page.cr);
    cairo_surface_finish(page.surface);
    const int ok = cairo_surface_status(page.surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(page.surface);
    sqlite3_finalize(pages);
    sqlite3_finalize(questions);
    sqlite3_finalize(options);
    sqlite3_finalize(typed);
    sqlite3_finalize(total);
    sqlite3_close(db);
    if (!ok) {
        fprintf(stderr, "could not write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
