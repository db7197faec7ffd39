#include "design/widgets/ListaScript.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include "common/platform/ArrayHelpers.h"

// Paints a cell whole, so the list draws neither its background nor a selection over it.
class ListaScript::Painter final : public QStyledItemDelegate {
  public:
    explicit Painter(ListaScript& list) : QStyledItemDelegate(&list), list_(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect cell = option.rect;
        painter->save();
        painter->setClipRect(cell);
        painter->fillRect(cell, Qt::white);
        const CheckResultList::Cell shown = list_.Fila(index.row());
        // A row past the arrays stays blank, without its rule.
        if (shown.picture != nullptr && index.column() <= 1) {
            if (index.column() == 0) {
                const QImage picture = ModFuncionesGenerales::UnificarImagenMascara(shown.picture());
                painter->drawImage(cell.topLeft() + QPoint(1, 1), picture);
            } else {
                DrawMessage(*painter, cell, shown.message);
            }
            painter->setPen(QColor(210, 210, 210));
            painter->drawLine(cell.left(), cell.bottom(), cell.right() + 1, cell.bottom());
        }
        painter->restore();
    }

  private:
    static void DrawMessage(QPainter& painter, const QRect& cell, const QString& message) {
        const QFont font = FuenteMensajes();
        const QFontMetrics metrics(font);
        const int wrap = std::max(cell.width() - 20, 1);
        QTextLayout layout(message, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        // The first baseline a text height less one pixel from the top, as the list always drew it.
        qreal y = metrics.height() - 1 - metrics.ascent();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrap);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        painter.setPen(Qt::black);
        layout.draw(&painter, QPointF(cell.left() + 20, cell.top()));
    }

    ListaScript& list_;
};

ListaScript::ListaScript(int firstColumn, int rowHeight, QWidget* parent)
    : QTableWidget(0, 2, parent), firstColumn_(firstColumn) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFont(FuenteMensajes());
    setItemDelegate(new Painter(*this));
    setColumnWidth(0, firstColumn_);
}

QFont ListaScript::FuenteMensajes() {
    // The small system font: the desktop's font at the size of small captions, so that two lines
    // of a message fit a row.
    QFont font = QApplication::font();
    font.setPixelSize(11);
    return font;
}

void ListaScript::Llenar(bool diagrama) {
    const int rows = lista_.Llenar(diagrama);
    for (int i = 0; i < rows; ++i) {
        insertRow(rowCount());
    }
}

void ListaScript::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // The message column takes what the picture column leaves.
    setColumnWidth(1, std::max(viewport()->width() - firstColumn_, 0));
}
