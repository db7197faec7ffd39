/* The reference of the PDF details benchmark: the least a program on libcairo does to write the
 * same texts in the same fonts (the faces fontconfig gives for "Arial", regular and bold, embedded
 * as subsets) and the same pictures as PDF, in one document or in a document per respondent. Each
 * respondent starts a page with an outline entry and its header lines (the date written out as
 * the program shows it), then every question: its type's picture beside its text, then its
 * answers a line each; the rows of a group of questions follow the group's title, with the row
 * picture. The document information names the program. Text is drawn as it comes, without
 * wrapping or shaping, which is less than the program does.
 *
 * cairo-details-reference SURVEY OUT one|each PICTURES: OUT is the document, or the folder of the
 * respondents' documents (SUSID.pdf); PICTURES the folder of the program's pictures, TIPID.png for
 * a question of that type and row.png for a row of a group. */
#define _XOPEN_SOURCE 700
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "CairoReferenceFace.h"
#include <time.h>

/* A page's lines wait until the page ends and go after its pictures: a picture drawn between two
 * lines would end the text object, and the surface would start a new one after it. */
struct Pending {
    cairo_font_face_t* face;
    double size;
    double x;
    double y;
    char* text;
};

struct Page {
    cairo_t* cr;
    double y;
    int number; /* from 1 */
    struct Pending lines[512];
    int waiting;
};

static void Flush(struct Page* page) {
    for (int i = 0; i < page->waiting; ++i) {
        const struct Pending* line = &page->lines[i];
        cairo_set_font_face(page->cr, line->face);
        cairo_set_font_size(page->cr, line->size);
        cairo_move_to(page->cr, line->x, line->y);
        cairo_show_text(page->cr, line->text);
        free(line->text);
    }
    page->waiting = 0;
}

static void NewPage(struct Page* page) {
    Flush(page);
    cairo_show_page(page->cr);
    page->y = 50;
    ++page->number;
}

static void Line(struct Page* page, cairo_font_face_t* face, double size, double x, const char* text) {
    if (page->y > 800 || page->waiting == (int)(sizeof page->lines / sizeof page->lines[0])) {
        NewPage(page);
    }
    struct Pending* line = &page->lines[page->waiting++];
    line->face = face;
    line->size = size;
    line->x = x;
    line->y = page->y + size;
    line->text = strdup(text);
    page->y += size * 1.15;
}

/* The pictures by question type, loaded once. */
static cairo_surface_t* pictures[16];
static cairo_surface_t* row_picture;

static cairo_surface_t* LoadPicture(const char* folder, const char* name) {
    char file[4096];
    snprintf(file, sizeof file, "%s/%s.png", folder, name);
    cairo_surface_t* picture = cairo_image_surface_create_from_png(file);
    if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
        fprintf(stderr, "no picture %s\n", file);
        exit(1);
    }
    return picture;
}

static int SamePixels(cairo_surface_t* a, cairo_surface_t* b) {
    const int height = cairo_image_surface_get_height(a);
    const int stride = cairo_image_surface_get_stride(a);
    return cairo_image_surface_get_format(a) == cairo_image_surface_get_format(b) &&
           cairo_image_surface_get_width(a) == cairo_image_surface_get_width(b) &&
           height == cairo_image_surface_get_height(b) && stride == cairo_image_surface_get_stride(b) &&
           memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), (size_t)height * stride) == 0;
}

static void Picture(struct Page* page, cairo_surface_t* picture, double x) {
    if (page->y > 800) {
        NewPage(page);
    }
    cairo_set_source_surface(page->cr, picture, x, page->y);
    cairo_pattern_set_filter(cairo_get_source(page->cr), CAIRO_FILTER_FAST);
    cairo_paint(page->cr);
    cairo_set_source_rgb(page->cr, 0, 0, 0);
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
    if (argc != 5) {
        fprintf(stderr, "usage: %s SURVEY OUT one|each PICTURES\n", argv[0]);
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
                           "SELECT q.preid, q.tipid, q.pregunta, coalesce(r.etiqueta, e.extraanswer, '[Skipped]'), "
                           "coalesce(g.matid, 0), g.titulo FROM ovanswers a JOIN preddatos q ON q.preid = a.preid "
                           "LEFT JOIN resddatos r ON r.resid = a.resid LEFT JOIN ovextras e ON e.sreid = a.sreid "
                           "LEFT JOIN predmatriz m ON m.preid = q.preid LEFT JOIN predmatriznombre g ON "
                           "g.matid = m.matid WHERE a.susid = ? ORDER BY q.orden, a.resid",
                           -1, &rows, NULL) != SQLITE_OK) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    cairo_font_face_t* regular = Face("Arial");
    cairo_font_face_t* bold = Face("Arial:bold");
    for (int tipid = 0; tipid < 16; ++tipid) {
        char name[8];
        snprintf(name, sizeof name, "%d", tipid);
        char file[4096];
        snprintf(file, sizeof file, "%s/%s.png", argv[4], name);
        FILE* exists = fopen(file, "rb");
        if (exists != NULL) {
            fclose(exists);
            pictures[tipid] = LoadPicture(argv[4], name);
        }
    }
    row_picture = LoadPicture(argv[4], "row");
    /* The same picture twice is one picture of the document, as the program has it. */
    for (int tipid = 0; tipid < 16; ++tipid) {
        if (pictures[tipid] != NULL && SamePixels(pictures[tipid], row_picture)) {
            cairo_surface_destroy(row_picture);
            row_picture = cairo_surface_reference(pictures[tipid]);
            break;
        }
    }
    cairo_surface_t* surface = NULL;
    static struct Page page = {NULL, 50, 1, {{0}}, 0};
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
            NewPage(&page);
        }
        page.y = 50;
        snprintf(text, sizeof text, "%d", susid);
        char destination[32];
        snprintf(destination, sizeof destination, "page=%d", page.number);
        cairo_pdf_surface_add_outline(surface, CAIRO_PDF_OUTLINE_ROOT, text, destination,
                                      CAIRO_PDF_OUTLINE_FLAG_OPEN);
        snprintf(text, sizeof text, "User ID: %d", susid);
        Line(&page, bold, 16, 50, text);
        snprintf(text, sizeof text, "IP: %s", (const char*)sqlite3_column_text(users, 1));
        Line(&page, bold, 16, 50, text);
        struct tm when;
        memset(&when, 0, sizeof when);
        const char* stored = (const char*)sqlite3_column_text(users, 2);
        char shown[256];
        if (strptime(stored, "%Y-%m-%d %H:%M:%S", &when) != NULL) {
            when.tm_isdst = -1;
            const time_t moment = mktime(&when);
            strftime(shown, sizeof shown, "%A, %-d %B %Y %H:%M:%S %Z", localtime(&moment));
        } else {
            snprintf(shown, sizeof shown, "%s", stored);
        }
        snprintf(text, sizeof text, "Date: %s", shown);
        Line(&page, bold, 16, 50, text);
        page.y += 30;
        sqlite3_bind_int(rows, 1, susid);
        int question = 0;
        int group = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const int preid = sqlite3_column_int(rows, 0);
            const int tipid = sqlite3_column_int(rows, 1);
            const int matid = sqlite3_column_int(rows, 4);
            if (preid != question) {
                if (question != 0) {
                    page.y += 15;
                }
                question = preid;
                cairo_surface_t* picture = tipid >= 0 && tipid < 16 ? pictures[tipid] : NULL;
                if (matid != 0 && matid != group) {
                    if (picture != NULL) {
                        Picture(&page, picture, 56);
                    }
                    Line(&page, bold, 12, 82, (const char*)sqlite3_column_text(rows, 5));
                    page.y += 12;
                    group = matid;
                }
                const double x = matid != 0 ? 100 : 50;
                picture = matid != 0 ? row_picture : picture;
                if (picture != NULL) {
                    Picture(&page, picture, x + 6);
                }
                Line(&page, bold, 12, x + 32, (const char*)sqlite3_column_text(rows, 2));
            }
            Line(&page, regular, 12, matid != 0 ? 132 : 82, (const char*)sqlite3_column_text(rows, 3));
        }
        page.y += 15;
        sqlite3_reset(rows);
        if (each) {
            Flush(&page);
            cairo_destroy(page.cr);
            if (!Finish(surface)) {
                fprintf(stderr, "could not write %d.pdf\n", susid);
                return 1;
            }
            surface = NULL;
        }
    }
    if (!each && surface != NULL) {
        Flush(&page);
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
