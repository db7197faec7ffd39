// DWToolBarButton: the ordinary toolbar button: a caption with a 32-pixel and a 16-pixel icon, and
// the darkened pressed and faint disabled icons made from them, drawn in each of the bar's display
// modes (icon above caption, icon, small icon beside caption, small icon, caption). A button made
// without a picture shows the black placeholder silhouette. The sticky and menu buttons derive
// from it.
#pragma once

#include <QImage>

#include "controls/widgets/DWToolBarItem.h"

class DWToolBarButton : public DWToolBarItem {
    Q_OBJECT

  public:
    // The picture carries its transparency; a mask, when given, replaces it (black opaque).
    explicit DWToolBarButton(const QString& caption, const QImage& picture = {}, const QImage& mask = {});

    QString Caption() const override { return Text; }
    void SetCaption(const QString& caption) override { Text = caption; }
    int Width(int mode) override;
    void LooseFocus() override { emit FocusLost(); }
    void MenuAction(const SupportMenuRow& row) override;

    // The source icons of the two sizes; they take effect at the next ChangeIconSize.
    void SetIcon32x32(const QImage& picture) { Icon32x32 = picture; }
    void SetIcon16x16(const QImage& picture) { Icon16x16 = picture; }
    // Rebuilds the icons from the 32-pixel source (big) or the 16-pixel one, when it is set.
    void ChangeIconSize(bool big);
    const QImage& NormalIcon() const { return normalIcon_; }

    // A caption wider than 128 pixels is wrapped (except in text-only mode).
    bool Multiline = false;

  signals:
    // The row's text and what it stands for.
    void MenuSelection(const QString& text, const QVariant& value);
    void FocusLost();

  protected:
    QImage PreviewIcon(bool small) const override;
    void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool reordering) override;
    // Drawing under the button (x already past the left margin); the answer is not used.
    virtual bool BackgroundPaint(QPainter&, int, int, int, int, bool, int, bool) { return false; }
    void MakeIcon(const QImage& picture, const QImage& mask);
    // The width of a text in the bar's caption font.
    int SW(const QString& text) const;

    QString Text;
    QImage Icon32x32;
    QImage Icon16x16;

  private:
    QImage normalIcon_;
    QImage pressedIcon_;
    QImage disabledIcon_;
};
