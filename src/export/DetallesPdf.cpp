/*
 * Lays out respondents' answers as PDF, either all in one document or as a file per respondent.
 * The caller repeats SiguienteRespondente until it returns false, then calls Terminar for the
 * outcome; Descartar takes back what was produced. For a set, finished files wait under temporary
 * names in the staging folder and go into place together in Terminar, under a MarcaIncompleta. The
 * position in susids_ is also the index into finesTemporales_ and nuevos_, so files must be
 * recorded in respondent order. A message in error_ stops further pages and placements.
 */
#include "export/DetallesPdf.h"

#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <iterator>
#include <optional>

#include "common/pictures/modImagenes.h"
#include "common/platform/Exceptions.h"
#include "common/platform/LeftoverSweep.h"
#include "common/platform/ModMensajes.h"
#include "common/text/ColorHelpers.h"
#include "common/text/InputChecks.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/Resultados.h"
#include "export/ArchivoInforme.h"
#include "export/DetailsReader.h"
#include "export/MarcaIncompleta.h"
#include "export/PdfDocumento.h"
#include "export/TextosExportar.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

constexpr int kTamano = 12;
constexpr int kEspacio = 15;

// The indent that clears a question's icon: twice the icons' width.
int Sangria() {
    // Without a loaded icon a width of 16 is assumed, which gives an indent of 32.
    const int ancho = modImagenes::pEsqRadio.isNull() ? 16 : modImagenes::pEsqRadio.width();
    return 2 * ancho;
}

bool Si(const Diccionario& valores, const char* key) {
    // Stored flags read as "True", flags the readers turned into booleans as "true".
    return ModFuncionesGenerales::ValorDiccionario(valores, QLatin1String(key))
               .toString()
               .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString Texto(const Diccionario& valores, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(valores, QLatin1String(key)).toString();
}

}  // namespace

DetallesPdf::DetallesPdf(Database* db, int filtro, QString destino, bool unaPagina, QList<int> susids,
                         DetailsReader& lector)
    : db_(db),
      filtro_(filtro),
      destino_(std::move(destino)),
      unaPagina_(unaPagina),
      susids_(std::move(susids)),
      lector_(lector) {
    // The folder of the set, named by the author (a link of theirs at it is no folder of the
    // set's), opened once for every respondent's file.
    if (!unaPagina_) {
        // target_ stays null for a single document, so code shared by both modes must test for it
        // or first know that respondents' files exist.
        target_ = FilePlacer::Target::Open(destino_, false, QFileInfo(destino_).absolutePath());
        if (target_->IsHeld()) {
            carpeta_ = target_->SharedFolder();
        }
    }
}

QString DetallesPdf::Rechazo() const {
    return target_ ? target_->Refusal() : QString();
}

DetallesPdf::~DetallesPdf() {
    // Removes only files still waiting; those already in place stay unless Descartar is called.
    QuitarPendientes();
}

QByteArray DetallesPdf::Nombre(size_t i) const {
    return QFile::encodeName(
        QFileInfo(ArchivoRespondente(destino_, susids_.at(static_cast<qsizetype>(i)))).fileName());
}

QByteArray DetallesPdf::Temporal(size_t i) const {
    // The names lie end to end in temporales_, and each entry of finesTemporales_ is the offset
    // where one ends. With "12.pdf.x7" and then "zz" for respondent 13, the buffer holds ".x7/zz"
    // and the ends are 3 and 6. Entry 0 gives ".x7", put after "12.pdf"; entry 1 gives "/zz",
    // whose slash says that the rest is the whole name. A file name cannot contain a slash, so the
    // mark is unambiguous.
    const quint32 desde = i == 0 ? 0 : finesTemporales_[i - 1];
    const QByteArray resto = temporales_.mid(desde, finesTemporales_[i] - desde);
    return resto.startsWith('/') ? resto.mid(1) : Nombre(i) + resto;
}

void DetallesPdf::QuitarPendientes() {
    // target_ is dereferenced only when names are waiting, which happens only for a set; for a
    // single document it is null.
    LeftoverSweep* const sweep = finesTemporales_.empty() ? nullptr : target_->Staging();
    // Starts after the files already placed, whose temporary names are no longer this object's to
    // remove.
    for (size_t i = static_cast<size_t>(colocados_); sweep != nullptr && i < finesTemporales_.size(); ++i) {
        ::unlinkat(sweep->Staging(), Temporal(i).constData(), 0);
    }
    temporales_.clear();
    finesTemporales_.clear();
    // nuevos_ is left alone on purpose: Descartar still needs it to find the files this run added.
    colocados_ = 0;
}

QImage DetallesPdf::IconoTipo(int tipid) {
    using QuestionTypes::Tipo;
    switch (QuestionTypes::TipoDe(tipid)) {
        case Tipo::Abierta:
            return modImagenes::pEsqTexto;
        case Tipo::SimpleColumna:
        case Tipo::SimpleFila:
            return modImagenes::pEsqRadio;
        case Tipo::Menu:
            return modImagenes::pEsqPopUp;
        case Tipo::MultipleColumna:
        case Tipo::MultipleFila:
            return modImagenes::pEsqCheck;
        case Tipo::Lista:
            return modImagenes::pEsqLista;
        case Tipo::FilaMatriz:
            return modImagenes::pEsqMatriz;
        case Tipo::FilaClasificacion:
            return modImagenes::pEsqClasificacion;
        case Tipo::Fecha:
            return modImagenes::pEsqFecha;
        default:
            return {};
    }
}

QString DetallesPdf::ArchivoRespondente(const QString& carpeta, int susid) {
    const QString nombre = QString::number(susid) + QStringLiteral(".pdf");
    // An empty result means the name was refused; SiguienteRespondente turns it into an error
    // carrying the respondent's id.
    if (!ModFuncionesGenerales::IsSingleFileNameComponent(nombre)) {
        return {};
    }
    return QDir(carpeta).filePath(nombre);
}

// The stored form is read field by field: parsing a format text for every respondent cost more
// than laying the header out.
QDateTime DetallesPdf::FechaRespuesta(const QString& fecha) {
    // Reads a run of digits as a number, or gives -1 at the first other character, so signs and
    // blanks are rejected as well.
    const auto numero = [&fecha](qsizetype desde, qsizetype largo) {
        int n = 0;
        for (qsizetype i = desde; i < desde + largo; ++i) {
            const QChar c = fecha.at(i);
            if (c < u'0' || c > u'9') {
                return -1;
            }
            n = n * 10 + (c.unicode() - u'0');
        }
        return n;
    };
    // The length is tested first, which keeps every at() below within range. "2023-04-05 16:07:08"
    // passes and splits into 2023, 4, 5, 16, 7 and 8.
    if (fecha.size() == 19 && fecha.at(4) == u'-' && fecha.at(7) == u'-' && fecha.at(10) == u' ' &&
        fecha.at(13) == u':' && fecha.at(16) == u':') {
        const int partes[] = {numero(0, 4),  numero(5, 2),  numero(8, 2),
                              numero(11, 2), numero(14, 2), numero(17, 2)};
        if (std::none_of(std::begin(partes), std::end(partes), [](int n) { return n < 0; })) {
            const QDate dia(partes[0], partes[1], partes[2]);
            const QTime hora(partes[3], partes[4], partes[5]);
            if (dia.isValid() && hora.isValid()) {
                const QDateTime cuando(dia, hora);
                // A valid date and a valid time may still not make a valid local moment, for
                // instance in the hour skipped by a clock change.
                if (cuando.isValid()) {
                    return cuando;
                }
            }
        }
    }
    // Anything the quick read did not accept is tried with the two parsers. If both fail, the
    // invalid value goes back and Titulo prints the stored text as it is.
    QDateTime cuando = QDateTime::fromString(fecha, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!cuando.isValid()) {
        cuando = QDateTime::fromString(fecha, Qt::ISODate);
    }
    return cuando;
}

bool DetallesPdf::SiguienteRespondente() {
    // False means either finished or failed; Terminar tells which.
    if (!error_.isEmpty() || indice_ >= susids_.size()) {
        return false;
    }
    // Flattens the pages into one question list, kept for all respondents.
    if (!leidas_) {
        for (const QList<int>& preids : lector_.Paginas()) {
            preguntas_ += preids;
        }
        leidas_ = true;
    }
    const int susid = susids_.at(indice_);
    if (unaPagina_) {
        // The document is created with the first respondent and stays open across calls, each
        // adding its pages.
        if (!pdf_) {
            pdf_ = std::make_unique<PdfDocumento>(destino_);
        }
        Cuerpo(*pdf_, susid);
    } else {
        const QString archivo = ArchivoRespondente(destino_, susid);
        if (archivo.isEmpty()) {
            error_ = QString::number(susid);
            return false;
        }
        PdfDocumento pdf(target_, carpeta_, archivo);
        Cuerpo(pdf, susid);
        std::unique_ptr<ArchivoInforme> hecho;
        error_ = pdf.Cerrar(&hecho).Text();
        // Returns before indice_ moves on, and no temporary name is recorded for the failed
        // respondent.
        if (!error_.isEmpty()) {
            return false;
        }
        // Takes the file away from hecho, whose destructor would otherwise remove it at the end of
        // this block. From here QuitarPendientes is responsible for it.
        const QByteArray temporal = hecho->Soltar();
        const QByteArray propio = QFile::encodeName(QFileInfo(archivo).fileName());
        // The name the temporary file took after the respondent's file, else (a name cut short)
        // the whole of it, marked as such.
        temporales_ += temporal.startsWith(propio) ? temporal.mid(propio.size()) : QByteArray("/") + temporal;
        // Pushed after the append, so the buffer's new size is the end of this name.
        finesTemporales_.push_back(static_cast<quint32>(temporales_.size()));
    }
    ++indice_;
    // Already false after the last respondent, although that one was written successfully.
    return indice_ < susids_.size();
}

Outcome DetallesPdf::Terminar() {
    // The respondents' files go into place together, once the last is done, with the folder
    // marked as cut until the last is there.
    nuevos_.assign(finesTemporales_.size(), false);
    // Only a set with files waiting and no earlier error is marked: when writing failed, nothing
    // will be placed and the folder stays as it was.
    const bool marcada = !unaPagina_ && !finesTemporales_.empty() && error_.isEmpty();
    std::optional<MarcaIncompleta> marca;
    if (marcada) {
        marca.emplace(target_, carpeta_);
    }
    // The mark of a killed earlier run stays until a set is whole again.
    const bool cortada = marcada && marca->Cortada();
    // Cortada is asked before Poner, because afterwards a mark of this run could not be told from
    // one left by an earlier run.
    if (marcada) {
        StorageFault::Tipo fallo = StorageFault::Tipo::Ninguno;
        error_ = marca->Poner(&fallo);
        // A storage fault leaves by exception, so the waiting files are removed first. Any other
        // message stays in error_ and keeps the loop below from placing anything.
        if (fallo != StorageFault::Tipo::Ninguno) {
            QuitarPendientes();
            throw FileWriteException(StorageFault::TextoArchivo(fallo, MarcaIncompleta::Nombre()));
        }
    }
    for (size_t i = 0; i < finesTemporales_.size() && error_.isEmpty(); ++i) {
        const QString destino = ArchivoRespondente(destino_, susids_.at(static_cast<qsizetype>(i)));
        bool reemplazo = false;
        QString error;
        if (!ArchivoInforme::Colocar(target_->Staging()->Staging(), Temporal(i), *carpeta_, Nombre(i),
                                     &reemplazo, &error)) {
            error_ = error + QStringLiteral(": ") + destino;
            break;
        }
        // Counted right after each placement, so that the cleanup starts at the first file still
        // waiting. nuevos_ is true only where no file stood before, which limits Descartar to
        // files this run added.
        colocados_ = static_cast<qsizetype>(i) + 1;
        nuevos_[i] = !reemplazo;
    }
    // A set cut by a failure keeps the mark too: a replaced file cannot come back (the new ones
    // go again).
    const bool reemplazos =
        std::find(nuevos_.begin(), nuevos_.begin() + colocados_, false) != nuevos_.begin() + colocados_;
    // With three files and two placed, nuevos_ may be {true, false, false}: the false among the
    // first two means a file was replaced, so the mark stays. Had both been new, Descartar would
    // remove them and the mark could go, unless an earlier run had left one. With none placed the
    // searched range is empty and counts as no replacement.
    if (marcada && (error_.isEmpty() || (!reemplazos && !cortada))) {
        marca->Quitar();
    }
    // Must follow the search above, since it resets colocados_ to 0.
    QuitarPendientes();
    if (!error_.isEmpty() && !unaPagina_) {
        Descartar();
    }
    if (unaPagina_ && error_.isEmpty()) {
        // No respondent opened a document, so one is made here for Cerrar to finish.
        if (!pdf_) {
            pdf_ = std::make_unique<PdfDocumento>(destino_);
        }
        error_ = pdf_->Cerrar().Text();
        pdf_.reset();
        // Only a document closed without error is listed in escritos_, and Descartar removes just
        // the listed ones.
        if (error_.isEmpty()) {
            escritos_.append(destino_);
        }
    }
    return error_.isEmpty() ? Done() : WithMessage(Outcome::State::Failed, error_, ModMensajes::kStopIcon);
}

void DetallesPdf::Descartar() {
    pdf_.reset();
    // Runs before nuevos_ is walked; the two cover different files, those still waiting and those
    // already in place.
    QuitarPendientes();
    for (const QString& archivo : escritos_) {
        QFile::remove(archivo);
    }
    escritos_.clear();
    for (size_t i = 0; i < nuevos_.size(); ++i) {
        // Files that replaced an older one are left in place. The new ones are unlinked relative
        // to the held folder's descriptor, so the path is not looked up again.
        if (nuevos_[i] && carpeta_) {
            ::unlinkat(carpeta_->Fd(), Nombre(i).constData(), 0);
        }
    }
    nuevos_.clear();
}

void DetallesPdf::Cuerpo(PdfDocumento& pdf, int susid) {
    pdf.NuevaPagina();
    pdf.Marcador(QString::number(susid), -1);
    // Each call returns the position below what it drew, and y carries it on to the next
    // paragraph.
    int y = Titulo(pdf, susid, PdfDocumento::kArriba);
    const int sangria = Sangria();
    // 0 stands for no group yet, as real group ids start at 1.
    int ultimaMatriz = 0;
    for (const int preid : preguntas_) {
        const QImage icono = IconoTipo(lector_.TipID(preid));
        // trimmed makes a copy, so the text does not depend on the reader's cache during the calls
        // that follow.
        const QString texto = lector_.Texto(preid, true).trimmed();
        const QString respuesta = lector_.Respuesta(preid, susid, QStringLiteral("\n"));
        const int matid = lector_.MatrizID(preid);
        if (matid < 1) {
            y = pdf.Parrafo(texto, kTamano, 50, y, true, sangria, icono);
            y = pdf.Parrafo(respuesta, kTamano, 50, y, false, sangria);
        } else {
            // The title is drawn only when the group differs from the last one drawn: ids 0, 5, 5,
            // 7 give a title before the second and the fourth question. Rows of a group are set
            // further right, at 100 instead of 50.
            if (matid != ultimaMatriz) {
                const DetailsReader::Matriz& matriz = lector_.DatosMatriz(matid);
                y = pdf.Parrafo(matriz.datos.Titulo, kTamano, 50, y, true, sangria, icono) + kTamano;
                ultimaMatriz = matid;
            }
            y = pdf.Parrafo(texto, kTamano, 100, y, true, sangria, modImagenes::pEsqRadio);
            y = pdf.Parrafo(respuesta, kTamano, 100, y, false, sangria);
        }
        y += kEspacio;
    }
}

int DetallesPdf::Titulo(PdfDocumento& pdf, int susid, int y) {
    const Diccionario& vista = lector_.Vista();
    const SurveySettings& encuesta = lector_.Encuesta();
    QStringList lineas;
    if (Si(vista, "idusuario")) {
        lineas << TextosExportar::kIDUsuario() + QStringLiteral(": ") + QString::number(susid);
    }
    const bool ip = Si(vista, "direccionip");
    const bool conFecha = Si(vista, "fecha");
    DetailsReader::Usuario usuario;
    // One read serves both lines, and none is made when neither is wanted.
    if (ip || conFecha) {
        usuario = lector_.DatosUsuario(susid);
    }
    if (ip) {
        lineas << TextosExportar::kIP() + QStringLiteral(": ") + usuario.ip;
    }
    if (conFecha) {
        const QString& fecha = usuario.fecha;
        const QDateTime cuando = FechaRespuesta(fecha);
        const QLocale locale = QLocale::system();
        const QString texto = cuando.isValid()
                                  ? locale.toString(cuando.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                                        locale.toString(cuando.time(), QLocale::LongFormat)
                                  : fecha;
        lineas << TextosExportar::kFecha() + QStringLiteral(": ") + texto;
    }
    // The total needs both a survey with cuestionario set and the preference, so the score is not
    // computed for other surveys.
    if (encuesta.cuestionario && Si(vista, "puntos")) {
        lineas << TextosExportar::kTotal() + QLatin1Char(' ') +
                      QString::number(Resultados(db_).PuntajeUsuario(susid, filtro_));
    }
    // For a survey without invitations the name, email and extra preferences have no effect, and
    // no invitation data is read.
    if (encuesta.invitacion) {
        Diccionario invitado;
        InvitacionesParametros(db_).ObtenerDatosUsuario(susid, &invitado);
        if (Si(vista, "nombre")) {
            lineas << TextosExportar::kNombre() + QLatin1Char(' ') + Texto(invitado, "nombre");
        }
        if (Si(vista, "email")) {
            lineas << TextosExportar::kEmail() + QLatin1Char(' ') + Texto(invitado, "email");
        }
        if (Si(vista, "extra")) {
            lineas << TextosExportar::kDatoExtra() + QLatin1Char(' ') + Texto(invitado, "extradata");
        }
    }
    for (const QString& linea : lineas) {
        y = pdf.Parrafo(linea, 16, 50, y, true);
    }
    // Leaves a gap of 30 before the first question, even when no header line was drawn.
    return y + 2 * kEspacio;
}
