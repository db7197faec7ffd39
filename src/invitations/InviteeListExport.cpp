#include "invitations/InviteeListExport.h"

#include "common/platform/PlatformServices.h"
#include "common/platform/SafeFileWriter.h"
#include "common/text/ColorHelpers.h"
#include "document/InvitacionesParametros.h"
#include "invitations/ModuloFuncionesInvitacion.h"

namespace {

constexpr int kInviteesPerSlice = 200;

QString Line(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) {
        quoted << InviteeListExport::Field(field);
    }
    return quoted.join(QLatin1Char(',')) + QLatin1Char('\r');
}

}  // namespace

InviteeListExport::InviteeListExport(Database* db, QString path, QObject* parent)
    : Job(parent), db_(db), path_(std::move(path)) {}

QString InviteeListExport::Field(const QString& text) {
    QString field = text;
    field.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + field + QLatin1Char('"');
}

QString InviteeListExport::kErrorNoSeEscribio() {
    return LocalText("InviteeListExport.kErrorNoSeEscribio", "Error: The invitee list could not be written.");
}

Job::Step InviteeListExport::RunSlice() {
    namespace M = ModuloFuncionesInvitacion;
    InvitacionesParametros parametros(db_);
    if (!idsRead_) {
        // The ids read now are the list exported: invitees stored meanwhile wait for the next export.
        parametros.ObtenerInvitados(ids_);
        idsRead_ = true;
        text_ = Line({QStringLiteral("#"), M::kFecha(), M::kNombre(), M::kEmail(), M::kExtraData(),
                      M::kCodigo(), M::kStatus()});
        return Step::Again;
    }
    const int end = qMin(next_ + kInviteesPerSlice, static_cast<int>(ids_.size()));
    for (; next_ < end; ++next_) {
        Diccionario datos;
        parametros.ObtenerDatosInvitado(ids_.at(next_), &datos);
        const auto text = [&datos](const char* key) {
            return ModFuncionesGenerales::ValorDiccionario(datos, QString::fromLatin1(key)).toString();
        };
        const bool answered =
            ModFuncionesGenerales::ValorDiccionario(datos, QStringLiteral("respondio")).toBool();
        text_ += Line({QString::number(next_ + 1), text("fecha"), text("nombre"), text("email"),
                       text("extradata"), text("codigo"), answered ? M::kSi() : M::kNo()});
    }
    ReportProgress(next_, ids_.size(), {});
    if (next_ < ids_.size()) {
        return Step::Again;
    }
    if (const QString failure = WriteWholeFile(path_, text_.toUtf8()); !failure.isEmpty()) {
        Finish(kNoSeEscribio, kErrorNoSeEscribio() + QLatin1Char(' ') + failure);
    } else {
        Finish(1, {});
    }
    return Step::Wait;
}
