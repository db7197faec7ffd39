#include "app/widgets/winTips.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/TipsOfTheDay.h"
#include "common/pictures/BundlePictures.h"
#include "common/platform/ArrayHelpers.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

constexpr int kAncho = 350;
constexpr int kAlto = 264;

QPointer<winTips>& Current() {
    static QPointer<winTips> current;
    return current;
}

}  // namespace

winTips::winTips(QWidget* parent) : QDialog(parent) {
    setWindowTitle(TipsOfTheDay::kTituloTips());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kAncho, kAlto);
    CreateControls();
    Event_Open();
}

void winTips::Mostrar(QWidget* parent) {
    if (!Current().isNull()) {
        return;
    }
    // On the heap: a parent that goes while the window is open takes the window with it.
    Current() = new winTips(parent);
    Current()->exec();
    delete Current().data();
}

winTips* winTips::Abierto() {
    return Current().data();
}

void winTips::CreateControls() {
    rectangle1_ = new QFrame(this);
    rectangle1_->setObjectName(QStringLiteral("Rectangle1"));
    rectangle1_->setGeometry(20, 52, 309, 126);
    // A sunken white box: grey along the top and left, white along the bottom and right.
    rectangle1_->setStyleSheet(
        QStringLiteral("QFrame#Rectangle1 { background: white; border-top: 1px solid rgb(190, 190, 190); "
                       "border-left: 1px solid rgb(190, 190, 190); border-bottom: 1px solid white; "
                       "border-right: 1px solid white; }"));

    ef_ = new QLabel(rectangle1_);
    ef_->setGeometry(5, 5, 300, 110);
    ef_->setTextFormat(Qt::PlainText);
    ef_->setWordWrap(true);
    ef_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ef_->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette black = ef_->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    ef_->setPalette(black);

    cbMostrar_ = new QCheckBox(TipsOfTheDay::kNoMostrar(), this);
    cbMostrar_->setGeometry(20, 190, 305, 20);
    QFont small = cbMostrar_->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    cbMostrar_->setFont(small);

    pbSiguiente_ = new QPushButton(QStringLiteral(">>"), this);
    pbSiguiente_->setGeometry(182, 222, 45, 22);
    // Return belongs to Close even while ">>" has the focus.
    pbSiguiente_->setAutoDefault(false);

    staticText1_ = new QLabel(TipsOfTheDay::kSabiaQue(), this);
    staticText1_->setGeometry(58, 14, 271, 22);
    staticText1_->setTextFormat(Qt::PlainText);
    QFont heading = staticText1_->font();
    heading.setBold(true);
    heading.setPointSize(16);
    staticText1_->setFont(heading);
    QPalette headingColour = staticText1_->palette();
    headingColour.setColor(QPalette::WindowText, Qt::black);
    staticText1_->setPalette(headingColour);

    pbCerrar_ = new QPushButton(TipsOfTheDay::kCerrar(), this);
    pbCerrar_->setGeometry(239, 222, 90, 22);
    pbCerrar_->setDefault(true);

    cvTips_ = new QLabel(this);
    cvTips_->setGeometry(20, 14, 26, 26);
    cvTips_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QImage bulb = ModFuncionesGenerales::UnificarImagenMascara(Pictures::LightBulb24nsmb());
    if (!bulb.isNull()) {
        cvTips_->setPixmap(QPixmap::fromImage(bulb));
    }

    for (QWidget* passive : std::initializer_list<QWidget*>{rectangle1_, ef_, staticText1_, cvTips_}) {
        passive->setFocusPolicy(Qt::NoFocus);
    }
    setTabOrder(cbMostrar_, pbSiguiente_);
    setTabOrder(pbSiguiente_, pbCerrar_);
    cbMostrar_->setFocus();

    connect(pbSiguiente_, &QPushButton::clicked, this, [this] { pbSiguiente_Action(); });
    connect(pbCerrar_, &QPushButton::clicked, this, [this] { pbCerrar_Action(); });
}

void winTips::Event_Open() {
    // Centred on the main screen, whichever screen the survey window is on.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect main = screen->geometry();
        move(main.x() + (main.width() - kAncho) / 2, main.y() + (main.height() - kAlto) / 2);
    }
    losTips_ = TipsOfTheDay::LosTips();
    ColocarTip();
}

void winTips::ColocarTip() {
    cualTip_ = TipsOfTheDay::ElegirTip(static_cast<int>(losTips_.size()), *QRandomGenerator::global());
    ef_->setText(losTips_.value(cualTip_));
}

void winTips::pbSiguiente_Action() {
    ColocarTip();
}

void winTips::pbCerrar_Action() {
    ModFuncionesOV::PreferenciasVigentes()->AsignarValorMostrarTips(!cbMostrar_->isChecked());
    accept();
}

void winTips::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        pbCerrar_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
