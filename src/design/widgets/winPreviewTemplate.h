// winPreviewTemplate: the "Preview" window of a template package: its preview picture at its own
// size in a framed canvas, moved with the two scroll bars and, up and down, with the mouse wheel.
// It reads and writes nothing; it shows the picture it is given.
#pragma once

#include <QDialog>
#include <QImage>

class QPushButton;
class QScrollBar;
class SectionHost;

class winPreviewTemplate final : public QDialog {
    Q_OBJECT

  public:
    winPreviewTemplate(SectionHost& target, QWidget* parent);

    // The picture to show; a null picture changes nothing.
    void SetImagen(const QImage& picture);

    QWidget* cvVistaPrevia() const { return canvas_; }
    QScrollBar* sbVertical() const { return sbVertical_; }
    QScrollBar* sbHorizontal() const { return sbHorizontal_; }
    QPushButton* pbCerrar() const { return pbCerrar_; }
    const QImage& Imagen() const { return picture_; }

    static QString kTituloPreview();
    static QString kpbCerrar();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Paint();

    QImage picture_;
    QWidget* canvas_ = nullptr;
    QScrollBar* sbVertical_ = nullptr;
    QScrollBar* sbHorizontal_ = nullptr;
    QPushButton* pbCerrar_ = nullptr;
};
