/*
 * Draws a survey page as a picture using only Qt's text layout and painter. The page, its
 * questions and their answers are read into plain structures first, then the same layout code runs
 * twice: once without a painter to find the height, and once to paint on an image of that height.
 * Because both passes share the code, the block ids and heights given to the caller match what is
 * drawn. Any change to spacing must therefore affect measuring and painting alike.
 */
#include "design/PlainPageRenderer.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include "common/sql/ModExecutesQuerysSQLite.h"
#include "common/sql/RecordSet.h"
#include "common/text/ColorHelpers.h"
#include "common/text/StyleStrings.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"

using ModExecutesQuerysSQLite::SQLSelectPro;

namespace {

constexpr int kMargin = 24;
constexpr int kBlockGap = 18;
// The column to the left of the question text, where the asterisk of a required question stands.
constexpr int kIndent = 22;

struct Question {
    int id = 0;
    QString text;
    QString style;
    int type = 0;
    bool required = false;
    QStringList answers;
};

struct Page {
    QString title;
    QString message;
    QString style;
    QList<Question> questions;
};

// Question types whose options stand side by side (row layouts, matrix and ranking rows).
bool OptionsInRow(int type) {
    using QuestionTypes::Tipo;
    return type == QuestionTypes::Numero(Tipo::SimpleFila) ||
           type == QuestionTypes::Numero(Tipo::MultipleFila) || QuestionTypes::EsGrupo(type);
}
bool SquareMarks(int type) {
    return QuestionTypes::EsSeleccionMultiple(type);
}
// An open line or a date.
bool TextBox(int type) {
    return !QuestionTypes::EsCerrada(type);
}

std::optional<Page> ReadPage(Database* db, int pageId) {
    auto row =
        SQLSelectPro(db, QStringLiteral("SELECT titulo, mensaje, estilo FROM pagddatos WHERE pagid = ?"),
                     QStringLiteral("c12m1q1"), 0, {pageId});
    if (row->EndOfFile()) {
        // No value means the page row does not exist; a page without questions is still returned
        // and drawn.
        return std::nullopt;
    }
    Page page;
    page.title = row->Field(QStringLiteral("titulo")).StringValue();
    page.message = row->Field(QStringLiteral("mensaje")).StringValue();
    page.style = row->Field(QStringLiteral("estilo")).StringValue();
    for (const QuestionRecord& record : Preguntas(db).RegistrosDePagina(pageId)) {
        Question question;
        question.id = record.preid;
        question.text = record.pregunta;
        question.style = record.estilo;
        question.type = record.tipid;
        question.required = record.obligatorio;
        page.questions.append(question);
    }
    // The loop variable is a reference so that the answers land in the stored questions. Ordering
    // by resid keeps the options in the same order on every drawing.
    for (Question& question : page.questions) {
        auto answers =
            SQLSelectPro(db, QStringLiteral("SELECT etiqueta FROM resddatos WHERE preid = ? ORDER BY resid"),
                         QStringLiteral("c12m1q3"), 0, {question.id});
        for (; !answers->EndOfFile(); answers->MoveNext()) {
            question.answers << answers->Field(QStringLiteral("etiqueta")).StringValue();
        }
    }
    return page;
}

// A styled text laid out at the width, in the font and colour.
class Paragraph {
  public:
    Paragraph(const QString& text, const QString& style, const QFont& font, const QColor& color, int width) {
        // QTextDocument has a margin of its own by default, which would shift the text and add to
        // its height.
        document_.setDocumentMargin(0);
        document_.setDefaultFont(font);
        document_.setPlainText(text);
        ModFuncionesGenerales::StyleEditField(&document_, style);
        QTextCursor all(&document_);
        all.select(QTextCursor::Document);
        QTextCharFormat colour;
        colour.setForeground(color);
        // Merged after the style, so this colour replaces any text colour the style set while its
        // other attributes remain.
        all.mergeCharFormat(colour);
        document_.setTextWidth(width);
    }
    // An empty QTextDocument still measures one line high, so a missing title or message is
    // counted as 0 to leave no gap.
    int Height() const { return text().isEmpty() ? 0 : static_cast<int>(document_.size().height()); }
    void Draw(QPainter& painter, int x, int y) {
        painter.save();
        // drawContents paints from the document's own origin, so the painter is moved there and
        // restored afterwards.
        painter.translate(x, y);
        document_.drawContents(&painter);
        painter.restore();
    }

  private:
    QString text() const { return document_.toPlainText(); }
    QTextDocument document_;
};

// Everything drawn on the page, laid out first so that the picture can be made tall enough.
class Layout {
  public:
    // Page and settings are kept as references and must outlive the layout.
    Layout(const Page& page, const PageRenderSettings& settings) : page_(page), settings_(settings) {
        base_.setPointSize(settings.fontSize);
        if (!settings.family.isEmpty()) {
            base_.setFamily(settings.family);
        }
    }

    // Runs the drawing (painter null: measures only); the height used.
    int Run(QPainter* painter, QList<int>& ids, QList<int>& heights) {
        // Cleared on each run, so the painting pass replaces the measured entries instead of
        // doubling them.
        ids.clear();
        heights.clear();
        const int width = settings_.width - 2 * kMargin;
        int y = kMargin;
        // The page's own texts.
        QFont titleFont = base_;
        titleFont.setPointSize(settings_.fontSize + 6);
        titleFont.setBold(true);
        Paragraph title(page_.title, {}, titleFont, Colour(settings_.colorPagina), width);
        Paragraph message(page_.message, page_.style, base_, Colour(settings_.colorPagina), width);
        const int top = y;
        if (painter != nullptr) {
            title.Draw(*painter, kMargin, y);
        }
        y += title.Height() + (title.Height() > 0 ? 8 : 0);
        if (painter != nullptr) {
            message.Draw(*painter, kMargin, y);
        }
        y += message.Height();
        // Id 0 stands for the block with the title and message, and ids and heights stay in step.
        // The gaps are not counted: with a first block 50 high, the first question starts at 24 +
        // 50 + 18 = 92.
        ids << 0;
        heights << y - top;
        int number = 0;
        for (const Question& question : page_.questions) {
            y += kBlockGap;
            const int start = y;
            y = QuestionBlock(painter, question, ++number, y, width);
            ids << question.id;
            heights << y - start;
        }
        return y + kMargin;
    }

  private:
    static QColor Colour(const QString& text) { return ModFuncionesGenerales::DescomponerColor(text); }

    int QuestionBlock(QPainter* painter, const Question& question, int number, int y, int width) {
        QFont bold = base_;
        bold.setBold(true);
        // The number is part of the paragraph, so it is wrapped and measured with the question
        // text.
        const QString prefix = settings_.verAutoNumero ? QStringLiteral("%1. ").arg(number) : QString();
        Paragraph text(prefix + question.text, question.style, bold, Colour(settings_.colorPregunta),
                       width - kIndent);
        const int start = y;
        int bottom = y + text.Height() + 6;
        // The bottom is measured before anything is painted, because the highlight below needs the
        // full height and must go under the text.
        bottom = Answers(nullptr, question, bottom, width);
        if (painter != nullptr) {
            if (question.id == settings_.questionId) {
                // The band reaches 6 pixels beyond the block on both sides: from 100 to 180 it
                // starts at 94 and is 92 high.
                painter->fillRect(
                    QRect(kMargin / 2, start - 6, settings_.width - kMargin, bottom - start + 12),
                    QColor(232, 240, 254));
            }
            if (question.required) {
                painter->setPen(Colour(settings_.colorRequerido));
                painter->setFont(bold);
                painter->drawText(QRect(kMargin, start, kIndent, text.Height()), Qt::AlignLeft | Qt::AlignTop,
                                  QStringLiteral("*"));
            }
            text.Draw(*painter, kMargin + kIndent, start);
            // Must start at the same height as the measuring call above, or the answers would
            // leave the space reserved for them.
            Answers(painter, question, start + text.Height() + 6, width);
        }
        return bottom;
    }

    // The answer marks and labels below the question text; the height reached.
    int Answers(QPainter* painter, const Question& question, int y, int width) {
        const QFontMetrics metrics(base_);
        const int line = metrics.height() + 6;
        const int x0 = kMargin + kIndent;
        if (painter != nullptr) {
            // The asterisk may have left the bold font set, while the widths here are measured
            // with the base font.
            painter->setFont(base_);
            painter->setRenderHint(QPainter::Antialiasing);
        }
        // A choice question that has no answers yet also gets the empty box, so its block never
        // collapses to the text alone.
        if (TextBox(question.type) || question.answers.isEmpty()) {
            if (painter != nullptr) {
                painter->setPen(QColor(150, 150, 150));
                painter->setBrush(Qt::white);
                // The half pixel puts the thin outline on pixel centres, which keeps it sharp. The
                // box is at most 320 wide.
                painter->drawRoundedRect(QRectF(x0 + 0.5, y + 0.5, std::min(width - kIndent, 320), line + 4),
                                         3, 3);
            }
            return y + line + 4;
        }
        int x = x0;
        for (const QString& answer : question.answers) {
            // Mark, label and the space after it: a font height of 16 and a label of 60 give 16 +
            // 8 + 60 + 24 = 108.
            const int itemWidth = metrics.height() + 8 + metrics.horizontalAdvance(answer) + 24;
            // The test on x keeps an option wider than the whole row on the current line; without
            // it a blank line would come first.
            if (OptionsInRow(question.type) && x > x0 && x + itemWidth > kMargin + width) {
                x = x0;
                y += line;
            }
            if (painter != nullptr) {
                const QRectF mark(x + 0.5, y + 3.5, metrics.height() - 6, metrics.height() - 6);
                painter->setPen(QColor(120, 120, 120));
                painter->setBrush(Qt::white);
                if (SquareMarks(question.type)) {
                    painter->drawRoundedRect(mark, 2, 2);
                } else {
                    painter->drawEllipse(mark);
                }
                painter->setPen(Colour(settings_.colorRespuesta));
                // drawText with a point takes the baseline, hence the ascent added to the top of
                // the line.
                painter->drawText(QPoint(x + metrics.height() + 2, y + metrics.ascent()), answer);
            }
            if (OptionsInRow(question.type)) {
                x += itemWidth;
            } else {
                y += line;
            }
        }
        // A row layout ends on a line not yet counted, whereas a column has already moved past its
        // last option. With lines of 22, three options take 22 in one row and 66 in a column.
        return OptionsInRow(question.type) ? y + line : y;
    }

    const Page& page_;
    const PageRenderSettings& settings_;
    QFont base_;
};

}  // namespace

QImage PlainPageRenderer::Pagina(Database* db, const PageRenderSettings& settings, QList<int>& ids,
                                 QList<int>& heights) {
    ids.clear();
    heights.clear();
    if (db == nullptr || !db->IsConnected() || settings.width <= 0 || settings.height <= 0) {
        return {};
    }
    const std::optional<Page> page = ReadPage(db, settings.pageId);
    if (!page) {
        return {};
    }
    Layout layout(*page, settings);
    // The requested height is a minimum: a short page is filled up to it with the background, and
    // a long one makes the picture taller.
    const int height = std::max(settings.height, layout.Run(nullptr, ids, heights));
    QImage picture(settings.width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(ModFuncionesGenerales::DescomponerColor(settings.colorFondo));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::TextAntialiasing);
    layout.Run(&painter, ids, heights);
    return picture;
}
