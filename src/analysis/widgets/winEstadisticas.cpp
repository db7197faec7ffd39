/*
 * Shows a two-column list of figures and settings of one survey, read once while the window is
 * being built. lbEstadisticas_Open gathers the values from the document classes and the settings
 * record, and passes each to Agregar as finished text, in the order they appear. An empty text is
 * the shared sign for "no value": the date helpers return it and Agregar turns it into kVacio. The
 * window has no refresh, so later changes to the data show only when it is opened again.
 */
#include "analysis/widgets/winEstadisticas.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

#include "common/menu/IdiomasMenu.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/RecordSet.h"
#include "common/text/ColorHelpers.h"
#include "document/Encuestas.h"
#include "document/Filtros.h"
#include "document/InvitacionesParametros.h"
#include "document/PreguntasCruzadas.h"
#include "document/Reglas.h"
#include "document/Respuestas.h"
#include "document/Resultados.h"
#include "document/SurveySettings.h"
#include "section/widgets/VentanaPadre.h"

namespace {

// A date as the system writes it in full: the long date, a blank, the long time. Empty for a text
// that is no date and time.
QString Fecha(const QDateTime& value) {
    if (!value.isValid()) {
        return {};
    }
    // A default-constructed QLocale is the application's default locale, which is the system's
    // unless the program sets another.
    const QLocale locale;
    return locale.toString(value.date(), QLocale::LongFormat) + QLatin1Char(' ') +
           locale.toString(value.time(), QLocale::LongFormat);
}

// The text must match the whole pattern once trimmed. An empty one, or one with a date and no
// time, parses as invalid and ends up as an empty result.
QString FechaSQL(const QString& text) {
    return Fecha(QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

}  // namespace

winEstadisticas::winEstadisticas(SectionHost& target) : QDialog(VentanaPadre(target)), target_(target) {
    setObjectName(QStringLiteral("winEstadisticas"));
    setWindowTitle(IdiomasMenu::kmnuEstadisticas());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(557, 355);

    pbOK_ = new QPushButton(LocalText("App.kpbAceptar", "OK"), this);
    pbOK_->setObjectName(QStringLiteral("pbOK"));
    pbOK_->setGeometry(447, 316, 90, 22);
    pbOK_->setDefault(true);
    lbEstadisticas_ = new QTreeWidget(this);
    lbEstadisticas_->setObjectName(QStringLiteral("lbEstadisticas"));
    lbEstadisticas_->setGeometry(20, 14, 517, 290);
    lbEstadisticas_->setColumnCount(2);
    lbEstadisticas_->setHeaderHidden(true);
    lbEstadisticas_->setRootIsDecorated(false);
    lbEstadisticas_->setColumnWidth(0, 230);
    lbEstadisticas_->header()->setStretchLastSection(true);
    lbEstadisticas_->setSelectionMode(QAbstractItemView::SingleSelection);
    lbEstadisticas_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbEstadisticas_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTabOrder(pbOK_, lbEstadisticas_);
    connect(pbOK_, &QPushButton::clicked, this, &QDialog::accept);
    // Comes last because Agregar adds its rows to the list widget created above.
    lbEstadisticas_Open();
}

// The window is modal to the application but is not waited for, and it deletes itself on closing;
// the returned pointer is good only until then.
winEstadisticas* winEstadisticas::MenuEstadisticas(SectionHost& target) {
    auto* window = new winEstadisticas(target);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
}

// Only an empty value is replaced: a count of zero arrives as "0" and is shown so.
void winEstadisticas::Agregar(const QString& label, const QString& value) {
    auto* item = new QTreeWidgetItem(lbEstadisticas_, {label, value.isEmpty() ? kVacio() : value});
    // Every other row tinted, from the first, across both columns.
    if ((lbEstadisticas_->topLevelItemCount() - 1) % 2 == 0) {
        for (int column = 0; column < 2; ++column) {
            item->setBackground(column, QColor(0xED, 0xF3, 0xFE));
        }
    }
}

// ids and nombres are shared by several reads and cleared before they are used again, so that one
// figure cannot include the entries of another.
void winEstadisticas::lbEstadisticas_Open() {
    Database* db = target_.DBLite();
    Resultados resultados(db);
    // A negative status is shown itself in place of a count: status -1 gives "-1", while status 0
    // or more gives the number of ids read.
    const auto count = [](int status, const QList<int>& ids) {
        return QString::number(status < 0 ? status : ids.size());
    };
    QList<int> ids;
    QStringList nombres;
    const int usuarios = resultados.Usuarios(ids, -1);
    Agregar(kUsuarios(), count(usuarios, ids));
    ids.clear();
    resultados.UsuariosDescartados(ids, nombres);
    Agregar(kUsuariosDescartados(), QString::number(ids.size()));
    ids.clear();
    const int respuestas = resultados.Respuestas(ids, 0, 0, 0);
    Agregar(kRespuestas(), count(respuestas, ids));
    Agregar(kRespuestasAbiertas(), QString::number(Respuestas(db).TotalRespuestasAbiertas(true)));

    // The settings as every other reader reads them: the survey's settings record.
    const SurveySettings ajustes = SurveySettings::Read(db);
    Encuestas encuestas(db);
    const auto siNo = [](bool on) { return on ? kSi() : kNo(); };
    const bool invitacion = ajustes.invitacion;
    Agregar(kPorInvitacion(), siNo(invitacion));
    ids.clear();
    // Invitees are read only for a survey by invitation; otherwise the cleared list stays empty
    // and the row shows 0.
    if (invitacion) {
        InvitacionesParametros(db).ObtenerInvitados(ids);
    }
    Agregar(kInvitados(), QString::number(ids.size()));
    ids.clear();
    nombres.clear();
    Filtros(db).ObtenerTodos(ids, nombres);
    Agregar(kFiltrosExistentes(), QString::number(ids.size()));
    ids.clear();
    nombres.clear();
    PreguntasCruzadas(db).ObtenerTodos(ids, nombres);
    Agregar(kPreguntasCruzadas(), QString::number(ids.size()));
    const bool porFecha = ajustes.filtroFecha;
    Agregar(kFiltradoPorFecha(), siNo(porFecha));
    // A limit that is not stored, or is no date, shows as not set; a date alone as its midnight.
    const auto fechaAjuste = [porFecha](const QString& limite) {
        return porFecha ? Fecha(SurveySettings::DateOf(limite)) : QString();
    };
    Agregar(kInicioFiltro(), fechaAjuste(ajustes.fechaDesde));
    Agregar(kFinFiltro(), fechaAjuste(ajustes.fechaHasta));
    Agregar(kFiltradoPorIP(), siNo(ajustes.filtroIp));
    Agregar(kFiltradoPorCookie(), siNo(ajustes.filtroCookie));
    Agregar(kValoresPuntajes(), siNo(ajustes.cuestionario));
    ids.clear();
    Reglas(db).ObtenerTodos(ids);
    // Tells only whether there are any rules, not how many.
    Agregar(kReglasDinamicas(), siNo(!ids.isEmpty()));
    Agregar(kInicioEncuesta(), FechaSQL(resultados.FechaMinima()));
    Agregar(kFinEncuesta(), FechaSQL(resultados.FechaMaxima()));
    QDateTime sincronizacion;
    // A negative result means no date to show. A result of 0 or more with an invalid date gives
    // the same empty text, through Fecha.
    Agregar(kUltimaSincronizacion(), encuestas.ObtenerFechaUltimaSincronizacion(&sincronizacion) >= 0
                                         ? Fecha(sincronizacion)
                                         : QString());
}

// The name serves as both method and text key: OV_TEXTO(kSi, "Yes") defines
// winEstadisticas::kSi(), which looks up "winEstadisticas.kSi" with "Yes" as its second argument.
// Renaming a method here therefore changes its key as well.
#define OV_TEXTO(name, text)                              \
    QString winEstadisticas::name() {                     \
        return LocalText("winEstadisticas." #name, text); \
    }

// Each name used here must also be declared in the class, since the macro writes only the
// definition.
OV_TEXTO(kUsuarios, "Answered Surveys")
OV_TEXTO(kUsuariosDescartados, "Discarded Users")
OV_TEXTO(kRespuestas, "Answers")
OV_TEXTO(kRespuestasAbiertas, "Open Answers")
OV_TEXTO(kPorInvitacion, "Survey by Invitation")
OV_TEXTO(kInvitados, "Invited Users")
OV_TEXTO(kFiltrosExistentes, "Filters")
OV_TEXTO(kPreguntasCruzadas, "Cross-Tabulation Questions")
OV_TEXTO(kFiltradoPorFecha, "Filter by Date")
OV_TEXTO(kInicioFiltro, "Filter Start Date")
OV_TEXTO(kFinFiltro, "Filter End Date")
OV_TEXTO(kFiltradoPorIP, "Filter by IP Address")
OV_TEXTO(kFiltradoPorCookie, "Filter by Cookie")
OV_TEXTO(kValoresPuntajes, "Point Values")
OV_TEXTO(kReglasDinamicas, "Conditions")
OV_TEXTO(kInicioEncuesta, "First Survey Submitted")
OV_TEXTO(kFinEncuesta, "Last Survey Submitted")
OV_TEXTO(kUltimaSincronizacion, "Last Synchronization")
OV_TEXTO(kSi, "Yes")
OV_TEXTO(kNo, "No")
OV_TEXTO(kVacio, "N/A")

#undef OV_TEXTO
