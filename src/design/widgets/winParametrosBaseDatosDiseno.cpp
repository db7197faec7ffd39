/*
 * Edits the connection values of one engine at a time, though the line edits of all engine pages
 * exist together and are found by object name. Entries gathers them into one Fields value and Show
 * spreads one back; Load and Save exchange that value with the document. A change of engine turns
 * the page and loads that engine's values. On opening, the same load also finds out which engine
 * to select.
 */
#include "design/widgets/winParametrosBaseDatosDiseno.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include "common/platform/ModMensajes.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/widgets/Dialogs.h"
#include "common/text/InputChecks.h"
#include "common/widgets/WidgetHelpers.h"
#include "controls/widgets/clsSuperStaticText.h"
#include "design/DatosSeleccion.h"
#include "document/ServerKinds.h"
#include "section/SectionHost.h"
#include "section/widgets/ReadOnlyWindow.h"

using namespace DatabaseSettingsForm;

namespace {

constexpr int kLabelWidth = 110;
// The page stack stands at x = 20 and AddField puts a field at 110 + 12 = 122 inside its page, so
// fields on the pages and on the window both begin at 142.
constexpr int kFieldLeft = 20 + kLabelWidth + 12;
constexpr int kRowStep = 32;

}  // namespace

winParametrosBaseDatosDiseno::winParametrosBaseDatosDiseno(SectionHost& target)
    : QDialog(target.Window()), target_(target) {
    setObjectName(QStringLiteral("winParametrosBaseDatosDiseno"));
    setWindowTitle(kTitulodataBase());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(383, 290);
    CreateControls();
    ModFuncionesGenerales::SimpleSwapButtons({1, 0}, QList<QPushButton*>{pbAceptar_, pbCancelar_});
    for (const DatabaseSettingsForm::Engine& engine : Engines(target_.DBLite())) {
        pmTipoDataBase_->addItem(DatabaseSettingsForm::Shown(engine), engine.id);
    }
    // Connected after the filling, because the first item added to an empty combo box becomes
    // current and would already start a load. For the same reason setCurrentIndex(0) below changes
    // nothing and sends no signal, so the handler is called directly.
    connect(pmTipoDataBase_, &QComboBox::currentIndexChanged, this, [this] { pmTipoDataBase_Change(); });
    if (pmTipoDataBase_->count() > 0) {
        pmTipoDataBase_->setCurrentIndex(0);
        pmTipoDataBase_Change();
    }
    // Load gets the address of the engine id and may replace the 0 passed here; the id it leaves
    // is the one that gets selected.
    CargarConexionOriginal(0, true);
    ReadOnlyWindow::Prepare(*this, target_, {pbAceptar_});
}

// The caption and its field share a row: row 3 puts the field at y = 96. The object name is the
// key by which Entries, Show and Seleccionar find the field, so it has to match the names they
// use.
QLineEdit* winParametrosBaseDatosDiseno::AddField(QWidget* page, const char* name, const QString& label,
                                                  int row, int width) {
    auto* caption = new clsSuperStaticText(label, page);
    caption->setGeometry(0, row * kRowStep + 2, kLabelWidth, 20);
    auto* field = new QLineEdit(page);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(kLabelWidth + 12, row * kRowStep, width, 22);
    return field;
}

void winParametrosBaseDatosDiseno::CreateControls() {
    auto* stTipo = new clsSuperStaticText(kstTipoBaseDatos(), this);
    stTipo->setGeometry(20, 16, kLabelWidth, 20);
    pmTipoDataBase_ = new QComboBox(this);
    pmTipoDataBase_->setObjectName(QStringLiteral("pmTipoDataBase"));
    pmTipoDataBase_->setGeometry(kFieldLeft, 14, 221, 24);

    ppBaseDatos_ = new QStackedWidget(this);
    ppBaseDatos_->setObjectName(QStringLiteral("ppBaseDatos"));
    ppBaseDatos_->setGeometry(20, 52, 343, 160);
    QList<QWidget*> pages;
    // The page numbers are those that Page() returns for an engine: 0 for MySQL, 1 for both kinds
    // of Access, 2 for SQL Server, 3 for SQLite.
    for (int i = 0; i < 4; ++i) {
        pages << new QWidget(ppBaseDatos_);
        ppBaseDatos_->addWidget(pages.last());
    }
    AddField(pages[0], "efHostMySQL", kstHostDataBase(), 0);
    // The narrow field ends at 122 + 60 = 182, which leaves room for the hint that begins at 190.
    efPortMySQL_ = AddField(pages[0], "efPortMySQL", kstPuertoDataBase(), 1, 60);
    efPortMySQL_->setMaxLength(5);
    efPortMySQL_->installEventFilter(this);
    auto* optional = new QLabel(kstOpcionalPuertoMySQL(), pages[0]);
    optional->setGeometry(kLabelWidth + 12 + 68, kRowStep + 2, 120, 20);
    QFont small = optional->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    optional->setFont(small);
    optional->setStyleSheet(QStringLiteral("color: rgb(128, 128, 128)"));
    AddField(pages[0], "efUserMySQL", kstUsuarioDataBase(), 2);
    AddField(pages[0], "efPassMySQL", kstClaveDataBase(), 3)->setEchoMode(QLineEdit::Password);
    AddField(pages[0], "efDBMySQL", kstDataBase(), 4);

    AddField(pages[1], "efPassAccess", kstClaveDataBase(), 0)->setEchoMode(QLineEdit::Password);
    AddField(pages[1], "efAccess", kstNombreDSN(), 1);
    // Takes the caption that AddField has just made for efAccess, the newest label on the page. A
    // label added to this page before this line would be taken instead. AvanzarPagePanels rewords
    // it.
    stAccess_ = pages[1]->findChildren<QLabel*>().last();
    AddField(pages[2], "efDSNNameMSSQL", kstNombreDSN(), 0);
    AddField(pages[3], "efDBSQLITE", kstDataBase(), 0);

    stPrefijo_ = new clsSuperStaticText(kPrefijoTablas(), this);
    stPrefijo_->setGeometry(20, 218, kLabelWidth, 20);
    efPrefijo_ = new QLineEdit(this);
    efPrefijo_->setObjectName(QStringLiteral("efPrefijo"));
    efPrefijo_->setGeometry(kFieldLeft, 216, 100, 22);

    pbAceptar_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbAceptar_->setObjectName(QStringLiteral("pbAceptar"));
    pbAceptar_->setGeometry(171, 254, 90, 22);
    pbAceptar_->setDefault(true);
    pbCancelar_ = new QPushButton(LocalText("App.kpbCancelar", "Cancel"), this);
    pbCancelar_->setObjectName(QStringLiteral("pbCancelar"));
    pbCancelar_->setGeometry(273, 254, 90, 22);
    pbCancelar_->setAutoDefault(false);

    connect(pbAceptar_, &QPushButton::clicked, this, [this] { pbAceptar_Action(); });
    connect(pbCancelar_, &QPushButton::clicked, this, &QDialog::reject);
}

// Gives null for a name no field has. Entries and Show use the result untested, so each name they
// list must be created in CreateControls.
QLineEdit* winParametrosBaseDatosDiseno::Field(const QString& name) const {
    return findChild<QLineEdit*>(name);
}

int winParametrosBaseDatosDiseno::Engine() const {
    return pmTipoDataBase_->currentIndex() < 0 ? kMotorGuardado : pmTipoDataBase_->currentData().toInt();
}

bool winParametrosBaseDatosDiseno::eventFilter(QObject* watched, QEvent* event) {
    if (watched == efPortMySQL_ && event->type() == QEvent::KeyPress) {
        const QString key = ModFuncionesGenerales::KeyEventText(*static_cast<QKeyEvent*>(event));
        // Only digits and the editing keys reach the port; the range is checked on OK.
        if (!key.isEmpty() && ModFuncionesGenerales::ValidarSoloNumeros(key)) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void winParametrosBaseDatosDiseno::pmTipoDataBase_Change() {
    const int engine = Engine();
    AvanzarPagePanels(engine);
    CargarConexionOriginal(engine, false);
}

// Both Access engines share one page, and only the caption tells a DSN from a path. A negative
// page number leaves the present page in place.
void winParametrosBaseDatosDiseno::AvanzarPagePanels(int engine) {
    stPrefijo_->setVisible(ShowsPrefix(engine));
    efPrefijo_->setVisible(ShowsPrefix(engine));
    if (const int page = Page(engine); page >= 0) {
        ppBaseDatos_->setCurrentIndex(page);
    }
    if (engine == ServerKinds::kAccessDsn) {
        stAccess_->setText(kstNombreDSN());
    } else if (engine == ServerKinds::kAccessPath) {
        stAccess_->setText(kstPathDataBase());
    }
}

void winParametrosBaseDatosDiseno::CargarConexionOriginal(int engine, bool select) {
    // Starts from what is on the screen, so values that Load leaves alone are shown again
    // unchanged.
    Fields fields = Entries();
    tipoBaseDatos_ = Load(target_.DBLite(), &engine, QFileInfo(target_.ArchivoSurvey()).fileName(), fields);
    if (select && ServerKinds::Find(engine) != nullptr) {
        // findData gives -1 for an engine the list does not offer; the selection then stays where
        // it is.
        if (const int row = pmTipoDataBase_->findData(engine); row >= 0) {
            // Its change would load the same engine's values again: they are shown below.
            const QSignalBlocker quiet(pmTipoDataBase_);
            pmTipoDataBase_->setCurrentIndex(row);
            // With the signal blocked the change handler does not run, so the page is turned here.
            AvanzarPagePanels(engine);
        }
    }
    Show(fields);
}

// The values are matched to the members of Fields by position, not by name. As they are all
// strings, a wrong order would still compile and put, say, the user into the password. Hidden
// pages are read too.
Fields winParametrosBaseDatosDiseno::Entries() const {
    const auto text = [this](const char* name) { return Field(QString::fromLatin1(name))->text(); };
    return {text("efHostMySQL"), text("efUserMySQL"), text("efPassMySQL"),  text("efDBMySQL"),
            text("efPortMySQL"), text("efAccess"),    text("efPassAccess"), text("efDSNNameMSSQL"),
            text("efDBSQLITE"),  text("efPrefijo")};
}

void winParametrosBaseDatosDiseno::Show(const Fields& f) {
    const auto set = [this](const char* name, const QString& value) {
        Field(QString::fromLatin1(name))->setText(value);
    };
    set("efHostMySQL", f.host);
    set("efUserMySQL", f.user);
    set("efPassMySQL", f.password);
    set("efDBMySQL", f.database);
    set("efPortMySQL", f.port);
    set("efAccess", f.access);
    set("efPassAccess", f.accessPassword);
    set("efDSNNameMSSQL", f.mssqlDsn);
    set("efDBSQLITE", f.sqliteDb);
    set("efPrefijo", f.prefix);
}

bool winParametrosBaseDatosDiseno::Seleccionar(DesignField field, const QString& text) {
    static const QHash<DesignField, const char*> names{
        {DesignField::DatabaseHost, "efHostMySQL"},    {DesignField::DatabasePort, "efPortMySQL"},
        {DesignField::DatabaseUser, "efUserMySQL"},    {DesignField::DatabasePassword, "efPassMySQL"},
        {DesignField::DatabaseName, "efDBMySQL"},      {DesignField::AccessSource, "efAccess"},
        {DesignField::AccessPassword, "efPassAccess"}, {DesignField::SqlServerSource, "efDSNNameMSSQL"},
        {DesignField::SqliteFile, "efDBSQLITE"},       {DesignField::TablePrefix, "efPrefijo"},
    };
    // A field missing from the table, such as DesignField::None, gives a null pointer, which
    // becomes the false result.
    const char* name = names.value(field);
    if (name == nullptr) {
        return false;
    }
    ModFuncionesGenerales::SelectTextWithin(Field(QLatin1String(name)), text);
    return true;
}

// Each early return leaves the window open with its entries; accept is reached only after Save
// reports them written.
void winParametrosBaseDatosDiseno::pbAceptar_Action() {
    if (!target_.PuedeEscribir()) {
        return;
    }
    if (pmTipoDataBase_->currentIndex() < 0) {
        ModMensajes::MsgBox2(kErrorInsertandoBaseDatos(), ModMensajes::kStopIcon,
                             QFileInfo(target_.ArchivoSurvey()).fileName(), this);
        return;
    }
    if (const Outcome saved = Save(target_.DBLite(), Engine(), Entries()); !saved.Written()) {
        ModMensajes::ShowOutcome(saved, this, QFileInfo(target_.ArchivoSurvey()).fileName());
        return;
    }
    accept();
}

void winParametrosBaseDatosDiseno::MenuAbrirParametrosBaseDatos(SectionHost& target, DesignField field,
                                                                const QString& text) {
    winParametrosBaseDatosDiseno window(target);
    // The selection is made before exec, which does not return until the window is closed.
    window.Seleccionar(field, text);
    window.exec();
}
