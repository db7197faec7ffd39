#include "invitations/InviteeListExport.h"

#include <QFileInfo>

#include "common/platform/PlatformServices.h"
#include "common/platform/StagedExport.h"
#include "common/text/ColorHelpers.h"
#include "common/text/DelimitedField.h"
#include "document/InvitacionesParametros.h"
#include "invitations/ModuloFuncionesInvitacion.h"

namespace {

constexpr int kInviteesPerSlice = 200;

using DelimitedField::Cell;
using DelimitedField::Origin;

}  // namespace

InviteeListExport::InviteeListExport(Database* db, QString path, QObject* parent)
    : Job(parent), db_(db), path_(std::move(path)) {}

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
        text_ = DelimitedField::Row({QStringLiteral("#"), M::kFecha(), M::kNombre(), M::kEmail(),
                                     M::kExtraData(), M::kCodigo(), M::kStatus()},
                                    DelimitedField::Csv());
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
        // The list comes from text files of other people and from the server: everything but the
        // running number and the status is guarded against spreadsheet formulas (a real date or
        // code never starts like one).
        text_ += DelimitedField::RowOfCells(
            {Cell{QString::number(next_ + 1)}, Cell{text("fecha"), Origin::Typed},
             Cell{text("nombre"), Origin::Typed}, Cell{text("email"), Origin::Typed},
             Cell{text("extradata"), Origin::Typed}, Cell{text("codigo"), Origin::Typed},
             Cell{answered ? M::kSi() : M::kNo()}},
            DelimitedField::Csv());
    }
    ReportProgress(next_, ids_.size(), {});
    if (next_ < ids_.size()) {
        return Step::Again;
    }
    if (const QString failure = WriteWholeExportTold(path_, text_.toUtf8(), QFileInfo(path_).fileName(),
                                                     kErrorNoSeEscribio() + QLatin1Char(' '));
        !failure.isEmpty()) {
        Finish(kNoSeEscribio, failure);
    } else {
        Finish(1, {});
    }
    return Step::Wait;
}
