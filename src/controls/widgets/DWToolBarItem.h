// DWToolBarItem: one element of a DWToolbar (a button, separator or space). It answers what the
// bar asks of any element: its caption, width and height in a display mode, drawing itself at a
// position, a click, a menu choice, loss of focus, being enabled and shown, a preview icon for the
// customise window and a picture of itself while dragged. Subclasses give the look and the
// reaction. The bar that holds the item (Parent) owns it and gives it the mode, fonts and margins.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariant>

class DWToolbar;
class QPainter;
struct SupportMenuRow;

class DWToolBarItem : public QObject {
    Q_OBJECT

  public:
    DWToolBarItem();
    explicit DWToolBarItem(const QVariant& tag);

    // The bar that holds the item; set by the bar when the item is added.
    DWToolbar* Parent = nullptr;
    // A free value of the owner's: the entry id of items built from a stored bar.
    QVariant Tag;

    virtual QString Caption() const { return pCaption; }
    virtual void SetCaption(const QString& caption) { pCaption = caption; }
    // Raises the item's drawing at (x, y); mode -1 means the item is not on show.
    void Draw(QPainter& g, int x, int y, bool pressed, int mode, bool reordering);
    virtual int Height() const { return pHeight; }
    virtual void SetHeight(int height) { pHeight = height; }
    // A click on the item: false when disabled; else whether the item handled the click itself.
    bool ItemAction();
    virtual void LooseFocus() {}
    // A row of the item's own menu was chosen.
    virtual void MenuAction(const SupportMenuRow&) {}
    virtual int Width(int mode);
    virtual void SetWidth(int width) { pWidth = width; }
    // The preview icon the customise window shows beside the caption.
    QImage Icon(bool small) const;
    bool Enabled() const { return pEnabled; }
    void SetEnabled(bool enabled);
    void MoveItem(int delta) { emit Moved(delta); }
    bool Visible() const { return pVisible; }
    // Always reports VisibilityChanged, also when the value stays.
    void SetVisible(bool visible);

  signals:
    void VisibilityChanged();
    void Moved(int delta);

  protected:
    virtual QImage PreviewIcon(bool) const { return {}; }
    // A click on the enabled item; true when the item handled it (the bar then raises no Action).
    virtual bool ActionEvent() { return false; }
    virtual void Paint(QPainter&, int, int, bool, int, bool) {}

    int pWidth = 0;
    int pHeight = 0;
    QString pCaption;
    QImage picon;

  private:
    bool pEnabled = true;
    bool pVisible = true;
};
