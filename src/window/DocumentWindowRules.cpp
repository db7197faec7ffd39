#include "window/DocumentWindowRules.h"

#include "common/platform/PlatformServices.h"
#include "common/sql/RecordSet.h"
#include "controls/BotonesToolbarPrincipal.h"
#include "controls/ModuloFuncionesToolbar.h"
#include "controls/ToolbarButtonSet.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/Resultados.h"

namespace DocumentWindowRules {

namespace {

const char* const kBarras[] = {"diseno", "analisis", "invitacion"};

// Section bars whose buttons carry a chosen menu row in their caption.
bool BarraConFilas(const QString& barName) {
    const int section = SeccionDeBarra(barName);
    return section == kAnalisis || section == kInvitaciones;
}

// The id of the set's entry of that caption, among its buttons (rows == false) or its menu rows.
int IdDeCaption(const ToolbarButtonSet& set, const QString& caption, bool rows) {
    for (const ToolbarButtonDefinition& entry : set.entries) {
        const bool row = entry.imagen32 == nullptr;
        if (row == rows && set.CaptionText(QString::fromLatin1(entry.nombre)) == caption) {
            return entry.id;
        }
    }
    return 0;
}

std::optional<int> StoredNumber(const Diccionario& values, const char* key) {
    const QString text = ModFuncionesGenerales::ValorDiccionario(values, QString::fromLatin1(key)).toString();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return LeadingInt(text);
}

}  // namespace

bool IsSection(int section) {
    return section >= 0 && section < kCantidadSecciones;
}

QString BarraDeSeccion(int section) {
    return IsSection(section) ? QString::fromLatin1(kBarras[section]) : QString();
}

int SeccionDeBarra(const QString& barName) {
    for (int section = 0; section < kCantidadSecciones; ++section) {
        if (barName == QLatin1String(kBarras[section])) {
            return section;
        }
    }
    return -1;
}

QString TextoSeccion(int section) {
    switch (section) {
        case kDiseno:
            return BotonesToolbarPrincipal::ktbDiseno();
        case kAnalisis:
            return BotonesToolbarPrincipal::ktbResultados();
        case kInvitaciones:
            return BotonesToolbarPrincipal::ktbInvitaciones();
        default:
            return {};
    }
}

QString Titulo(const QString& fileName, bool readOnly, bool locked, bool modified) {
    QString title = fileName;
    if (readOnly) {
        title += QLatin1Char(' ') + kTituloSoloLectura();
    }
    if (locked) {
        title += QLatin1Char(' ') + kTituloBloqueada();
    }
    if (modified) {
        title += QStringLiteral(" *");
    }
    return title;
}

QString kTituloBloqueada() {
    return LocalText("winPrincipal.kTituloBloqueada", "(Locked)");
}

QString kTituloSoloLectura() {
    return LocalText("winPrincipal.kTituloSoloLectura", "(Read-Only)");
}

bool CambiaVista(int shown, int section, bool force) {
    return force || section != shown;
}

QString TextoEstado(const QString& text, int shown, int filterId, const QString& filterName) {
    if (!text.isEmpty()) {
        return text;
    }
    QString own = TextoSeccion(shown);
    if (shown == kAnalisis && filterId > 0) {
        own += QStringLiteral(": ") + filterName;
    }
    return own;
}

QStringList BarrasModoComun(const QString& barName, int shown) {
    const int section = SeccionDeBarra(barName);
    if (section == -1 || section != shown) {
        return {};
    }
    QStringList others;
    for (int other = 0; other < kCantidadSecciones; ++other) {
        if (other != section) {
            others << BarraDeSeccion(other);
        }
    }
    return others;
}

ToolbarCommand ComandoDeBarra(const QString& barName, const QString& caption) {
    ToolbarCommand command;
    command.barName = barName;
    const ToolbarButtonSet* set = ModuloFuncionesToolbar::SetOf(barName);
    if (set == nullptr) {
        return command;
    }
    if (!BarraConFilas(barName)) {
        command.id = IdDeCaption(*set, caption, false);
        return command;
    }
    const QStringList parts = caption.split(QLatin1Char(':'));
    command.parts = static_cast<int>(parts.size());
    command.id = IdDeCaption(*set, parts.first().trimmed(), false);
    if (parts.size() == 2) {
        command.row = parts.at(1).trimmed();
        command.rowId = IdDeCaption(*set, command.row, true);
    }
    return command;
}

QString CaptionEnEstado(const QString& barName, const QString& caption) {
    return BarraConFilas(barName) ? caption.section(QLatin1Char(':'), 0, 0).trimmed() : caption;
}

Placement PosicionVentana(const Diccionario& values) {
    Placement placement;
    placement.maximized =
        FieldValue(ModFuncionesGenerales::ValorDiccionario(values, QStringLiteral("maximizado")))
            .BooleanValue();
    if (placement.maximized) {
        return placement;
    }
    placement.left = StoredNumber(values, "izquierda");
    placement.top = StoredNumber(values, "tope");
    placement.width = StoredNumber(values, "ancho");
    placement.height = StoredNumber(values, "alto");
    return placement;
}

SaveAsQuestion PreguntaGuardarComo(Database* db) {
    SaveAsQuestion question;
    Diccionario parametros;
    Encuestas(db).ObtenerParametrosEncuesta(&parametros);
    question.inviteesChoice =
        FieldValue(ModFuncionesGenerales::ValorDiccionario(parametros, QStringLiteral("invitacion")))
            .BooleanValue();
    question.ask = Resultados(db).HayUsuarios() || InvitacionesParametros(db).HayInvitados();
    return question;
}

}  // namespace DocumentWindowRules
