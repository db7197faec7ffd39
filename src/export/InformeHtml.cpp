#include "export/InformeHtml.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageWriter>
#include <QLocale>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "analysis/MatrixResults.h"
#include "analysis/clsDatosMatriz.h"
#include "common/pictures/modImagenes.h"
#include "common/platform/Exceptions.h"
#include "common/platform/FilePlacer.h"
#include "common/platform/LeftoverSweep.h"
#include "common/platform/OwnFile.h"
#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"
#include "common/text/ColorHelpers.h"
#include "document/Encuestas.h"
#include "document/InvitacionesParametros.h"
#include "document/Paginas.h"
#include "document/Preguntas.h"
#include "document/QuestionTypes.h"
#include "document/RespuestasAbiertasIndice.h"
#include "document/Resultados.h"
#include "export/ArchivoInforme.h"
#include "export/DetailsReader.h"
#include "export/MarcaIncompleta.h"
#include "export/TextosExportar.h"
#include "preferences/AppState.h"
#include "preferences/PreferencesHolder.h"
#include "preferences/clsPreferencias.h"

namespace {

QString Respuestas_() {
    return LocalText("App.kRespuestas", "Answers");
}

double SinNaN(double value) {
    return std::isfinite(value) ? value : 0.0;
}

// Rows of typed answers read at a time.
constexpr qsizetype kFilasPorLectura = 2000;

}  // namespace

// ---- The files of one run ----

namespace {

// The folder named `name` in the folder open at `in`, held; null with errno when it is none.
std::shared_ptr<const FolderWay::Held> HeldIn(int in, const QByteArray& name, const QString& path) {
    FolderWay::Held held = FolderWay::HeldAt(in, name, path);
    return held ? std::make_shared<const FolderWay::Held>(std::move(held)) : nullptr;
}

}  // namespace

// Every file of a report goes to a temporary file in the staging folder of the folder the author
// named (never inside a folder of the report's own) as soon as it is complete (the report file
// itself as it is produced); Confirmar puts them all in place, pictures and pages first. The folder
// the author named is walked once and held (FilePlacer::Target); the folders of the report's own
// below it are walked on from it. A folder the report needs that is not there yet is made aside,
// in that staging folder too, and moved into place whole, after the files inside it and before the
// report file. Until then, or after any failure, nothing of the run is visible, and Descartar (or
// the destructor) removes the temporary files and the folders the run made.
struct InformeHtml::Salida {
    ~Salida() {
        if (!terminada) {
            Descartar();
        }
    }

    void Fallar(const QString& message) {
        if (error.isEmpty()) {
            error = message;
        }
    }

    void Fallar(const ArchivoInforme& archivo, const QString& detalle = {}) {
        if (error.isEmpty()) {
            fallo = archivo.Fallo();
        }
        Fallar(archivo.Error() + detalle);
    }

    void FallarCarpeta(int code, const QString& path) {
        if (error.isEmpty()) {
            fallo = StorageFault::DeEscritura(code, QFileInfo(path).absolutePath());
        }
        Fallar(QStringLiteral("Cannot create the folder ") + path + QStringLiteral(": ") +
               QString::fromLocal8Bit(std::strerror(code)));
    }

    // The folder the author named, walked once: as the folder itself where the run writes into it
    // (propia: one the report takes as its own, which must be a real folder), else as the folder
    // that holds the report.
    bool Raiz(bool propia) {
        if (!target) {
            target =
                FilePlacer::Target::Open(raiz, false, propia ? QFileInfo(raiz).absolutePath() : QString());
            // A folder not there yet is made aside in the folder that is to hold it, and goes into
            // place whole with everything in it.
            if (!target->IsHeld() && target->Refusal().isEmpty() && target->Code() == ENOENT &&
                QFileInfo(raiz).absolutePath() != raiz) {
                raiz = QFileInfo(raiz).absolutePath();
                target = FilePlacer::Target::Open(raiz);
            }
        }
        if (!target->Refusal().isEmpty()) {
            Fallar(target->Refusal());
            return false;
        }
        if (!target->IsHeld()) {
            FallarCarpeta(target->Code(), raiz);
            return false;
        }
        return true;
    }

    // propia: a folder the report names after its file (its pictures, its pages), or the folder of
    // a file per respondent. One that is a link would take the report's files into whatever folder
    // the link points to, and one of another user's could take them from the author.
    // The way to any of them is judged, there or not yet, before anything is made for it.
    bool Carpeta(const QString& path, bool propia = false) {
        if (!Raiz(path == raiz && propia)) {
            return false;
        }
        if (path == raiz || Donde(path)) {
            return true;
        }
        // Inside a folder this run makes aside: made there, it goes into place with it.
        for (const Nueva& nueva : nuevas) {
            if (path.startsWith(nueva.lugar + QLatin1Char('/'))) {
                return Hacer(*nueva.aparte, path.mid(nueva.lugar.size() + 1), path);
            }
        }
        const QString relativo = QDir(raiz).relativeFilePath(path);
        FolderWay::Walk walk = target->Below(relativo);
        if (!walk.refusal.isEmpty()) {
            Fallar(walk.refusal);
            return false;
        }
        if (walk.folder) {
            // What a killed run of an earlier version left inside goes before the report writes
            // there; this version's runs wait beside the folder the author named.
            if (propia) {
                LeftoverSweep::Hold(walk.folder);
            }
            carpetas.insert(path, std::make_shared<const FolderWay::Held>(std::move(walk.folder)));
            return true;
        }
        // Not there: made aside whole, to go into the folder that holds it (made aside too, where
        // it is not there either).
        const QString padre = QFileInfo(path).absolutePath();
        if (walk.code != ENOENT) {
            FallarCarpeta(walk.code, path);
            return false;
        }
        if (padre != raiz && !Donde(padre)) {
            return Carpeta(padre) && Carpeta(path, propia);
        }
        errno = 0;
        LeftoverSweep* const sweep = target->Staging();
        const QByteArray privada = sweep != nullptr ? sweep->MakeFolder() : QByteArray();
        Nueva nueva;
        nueva.lugar = path;
        nueva.nombre = QFile::encodeName(QFileInfo(path).fileName());
        nueva.destino = Donde(padre);
        nueva.privada = privada.isEmpty()
                            ? nullptr
                            : HeldIn(sweep->Staging(), privada,
                                     QDir(sweep->StagingFolder()).filePath(QFile::decodeName(privada)));
        if (!nueva.privada || ::mkdirat(nueva.privada->Fd(), nueva.nombre.constData(), 0700) != 0 ||
            !(nueva.aparte = HeldIn(nueva.privada->Fd(), nueva.nombre,
                                    QDir(nueva.privada->Path()).filePath(QFile::decodeName(nueva.nombre))))) {
            FallarCarpeta(errno, path);
            return false;
        }
        carpetas.insert(path, nueva.aparte);
        nuevas.push_back(std::move(nueva));
        return true;
    }

    // The folders of `relativo` made in the folder made aside `en` (where `path` will be).
    bool Hacer(const FolderWay::Held& en, const QString& relativo, const QString& path) {
        FolderWay::Walk walk = FolderWay::Below(en, relativo, true);
        if (!walk.folder) {
            FallarCarpeta(walk.code != 0 ? walk.code : EACCES, path);
            return false;
        }
        carpetas.insert(path, std::make_shared<const FolderWay::Held>(std::move(walk.folder)));
        return true;
    }

    // The folder held that takes the files of the folder at path until Confirmar: the target's,
    // one below it, or one made aside; null when Carpeta did not take it.
    std::shared_ptr<const FolderWay::Held> Donde(const QString& path) const {
        if (path == raiz) {
            return target && target->IsHeld() ? target->SharedFolder() : nullptr;
        }
        return carpetas.value(path);
    }

    // Whether the folder held is one made aside: what goes into it moves within the staging folder.
    bool Aparte(const std::shared_ptr<const FolderWay::Held>& carpeta) const {
        return std::any_of(nuevas.begin(), nuevas.end(), [&](const Nueva& nueva) {
            return carpeta == nueva.aparte ||
                   carpeta->Path().startsWith(nueva.aparte->Path() + QLatin1Char('/'));
        });
    }

    std::unique_ptr<ArchivoInforme> Archivo(const QString& destino) {
        const std::shared_ptr<const FolderWay::Held> carpeta = Donde(QFileInfo(destino).absolutePath());
        if (!carpeta) {
            return nullptr;
        }
        return std::make_unique<ArchivoInforme>(target, carpeta, destino);
    }

    void Guardar(const QString& destino, const QByteArray& bytes) {
        if (!error.isEmpty()) {
            return;
        }
        std::unique_ptr<ArchivoInforme> archivo = Archivo(destino);
        if (!archivo) {
            FallarCarpeta(ENOENT, QFileInfo(destino).absolutePath());
            return;
        }
        if (!archivo->Abrir() || !archivo->Escribir(bytes) || !archivo->Cerrar()) {
            Fallar(*archivo);
            return;
        }
        pendientes.push_back(std::move(archivo));
    }

    // A respondent's page of a report of a file per respondent waits, complete, under its final
    // name in a private folder of the staging folder: of each, only its id stays in memory.
    void GuardarRespondente(const QString& carpeta, int id, const QByteArray& bytes) {
        if (!error.isEmpty()) {
            return;
        }
        if (!lote) {
            // In the staging folder of the program's, so that the next run in the folder sweeps
            // away what a killed run left; held meanwhile, so that no other run does.
            loteCarpeta = Donde(carpeta);
            loteRuta = carpeta;
            errno = 0;
            LeftoverSweep* const sweep = loteCarpeta ? target->Staging() : nullptr;
            const QByteArray privada = sweep != nullptr ? sweep->MakeFolder() : QByteArray();
            lote = privada.isEmpty()
                       ? nullptr
                       : HeldIn(sweep->Staging(), privada,
                                QDir(sweep->StagingFolder()).filePath(QFile::decodeName(privada)));
            if (!lote) {
                const int code = errno != 0 ? errno : ENOENT;
                fallo = StorageFault::DeEscritura(code, raiz);
                Fallar(QString::fromLocal8Bit(std::strerror(code)));
                return;
            }
        }
        // Written for its place (what stands there is refused at once) in the staging folder, then
        // moved into the private folder under its own name: a move within the run's own staging
        // folder, not into any folder of the author's.
        const QByteArray nombre = QFile::encodeName(NombreRespondente(id));
        const QString destino = QDir(loteRuta).filePath(NombreRespondente(id));
        ArchivoInforme archivo(target, loteCarpeta, destino);
        if (!archivo.Abrir() || !archivo.Escribir(bytes) || !archivo.Cerrar()) {
            Fallar(archivo);
            return;
        }
        const QByteArray temporal = archivo.Soltar();
        if (::renameat(target->Staging()->Staging(), temporal.constData(), lote->Fd(), nombre.constData()) !=
            0) {
            const int code = errno;
            ::unlinkat(target->Staging()->Staging(), temporal.constData(), 0);
            fallo = StorageFault::DeEscritura(code, raiz);
            Fallar(QString::fromLocal8Bit(std::strerror(code)));
            return;
        }
        loteIds << id;
    }

    static QString NombreRespondente(int id) {
        return ComponenteArchivo(QString::number(id) + QStringLiteral(".html"));
    }

    // The number of pages placed over earlier ones.
    qsizetype ColocarRespondentes() {
        qsizetype reemplazados = 0;
        for (const int id : std::as_const(loteIds)) {
            if (!error.isEmpty()) {
                return reemplazados;
            }
            const QByteArray nombre = QFile::encodeName(NombreRespondente(id));
            // A respondent listed twice has one page, placed at the first of them.
            struct stat espera {};
            if (::fstatat(lote->Fd(), nombre.constData(), &espera, AT_SYMLINK_NOFOLLOW) != 0) {
                continue;
            }
            bool reemplazo = false;
            QString problema;
            if (!ArchivoInforme::Colocar(lote->Fd(), nombre, *loteCarpeta, nombre, &reemplazo, &problema)) {
                Fallar(problema + QStringLiteral(": ") + QDir(loteRuta).filePath(NombreRespondente(id)));
            } else if (reemplazo) {
                ++reemplazados;
            } else {
                loteNuevos << id;
            }
        }
        return reemplazados;
    }

    void Abrir(const QString& destino) {
        principal = Archivo(destino);
        if (!principal) {
            FallarCarpeta(ENOENT, QFileInfo(destino).absolutePath());
            return;
        }
        principalAparte = Aparte(Donde(QFileInfo(destino).absolutePath()));
        if (!principal->Abrir()) {
            Fallar(*principal);
        }
    }

    void Escribir(const QByteArray& bytes) {
        if (!error.isEmpty() || !principal) {
            return;
        }
        if (!principal->Escribir(bytes)) {
            Fallar(*principal);
        }
    }

    void ColocarPrincipal() {
        if (error.isEmpty() && principal && !principal->Colocar()) {
            Fallar(*principal);
        }
    }

    // The folders made aside go into place, each whole; one that appeared there meanwhile is
    // not replaced.
    void ColocarNuevas() {
        for (Nueva& nueva : nuevas) {
            if (!error.isEmpty()) {
                return;
            }
            const FilePlacer::Result puesta =
                FilePlacer::Place(nueva.privada->Fd(), nueva.nombre, *nueva.destino, nueva.nombre);
            if (!puesta.placed) {
                Fallar(puesta.why + QStringLiteral(": ") + nueva.lugar);
                return;
            }
            nueva.colocada = true;
        }
    }

    QString Confirmar() {
        // The pages of a file per respondent go into place with their folder marked as cut until
        // the last of the report's files is there; a folder made aside goes into place whole.
        const bool marcada = lote && !Aparte(loteCarpeta) && error.isEmpty();
        std::optional<MarcaIncompleta> marca;
        if (marcada) {
            marca.emplace(target, loteCarpeta);
        }
        const bool cortada = marcada && marca->Cortada();
        if (marcada) {
            StorageFault::Tipo tipo = StorageFault::Tipo::Ninguno;
            Fallar(marca->Poner(&tipo));
            if (tipo != StorageFault::Tipo::Ninguno) {
                fallo = tipo;
            }
        }
        // Files placed over earlier ones: a failure takes the new ones away again, not these.
        qsizetype reemplazados = 0;
        for (const std::unique_ptr<ArchivoInforme>& archivo : pendientes) {
            if (!error.isEmpty()) {
                break;
            }
            const std::shared_ptr<const FolderWay::Held> carpeta =
                Donde(QFileInfo(archivo->Destino()).absolutePath());
            if (!archivo->Colocar()) {
                Fallar(*archivo, QStringLiteral(": ") + archivo->Destino());
            } else if (archivo->Reemplazo()) {
                ++reemplazados;
            } else if (!Aparte(carpeta)) {
                escritos.push_back({carpeta, QFile::encodeName(QFileInfo(archivo->Destino()).fileName())});
            }
        }
        reemplazados += ColocarRespondentes();
        if (principalAparte) {
            ColocarPrincipal();
        }
        ColocarNuevas();
        if (!principalAparte) {
            ColocarPrincipal();
        }
        // A set cut by a failure keeps the mark: a replaced file cannot come back.
        if (marcada && (error.isEmpty() || (reemplazados == 0 && !cortada))) {
            marca->Quitar();
        }
        if (!error.isEmpty()) {
            Descartar();
            return error;
        }
        nuevas.clear();
        terminada = true;
        return {};
    }

    void Descartar() {
        principal.reset();
        pendientes.clear();
        // Files this run put where there was none go again; a replaced file cannot come back.
        for (const auto& [carpeta, nombre] : escritos) {
            ::unlinkat(carpeta->Fd(), nombre.constData(), 0);
        }
        escritos.clear();
        for (const int id : std::as_const(loteNuevos)) {
            ::unlinkat(loteCarpeta->Fd(), QFile::encodeName(NombreRespondente(id)).constData(), 0);
        }
        loteNuevos.clear();
        loteIds.clear();
        // A folder this run made holds only what it wrote; the folders made aside go with the
        // staging folder that holds them.
        for (auto it = nuevas.rbegin(); it != nuevas.rend(); ++it) {
            if (it->colocada) {
                OwnFile::RemoveAt(it->destino->Fd(), it->nombre);
            }
        }
        nuevas.clear();
        carpetas.clear();
        lote.reset();
        loteCarpeta.reset();
        target.reset();
        terminada = true;
    }

    // A folder of the report made aside: its place (the folder held that takes it and its name
    // there), and the private folder of the staging folder it stands in until then.
    struct Nueva {
        QString lugar;
        QByteArray nombre;
        std::shared_ptr<const FolderWay::Held> destino;
        std::shared_ptr<const FolderWay::Held> privada;
        std::shared_ptr<const FolderWay::Held> aparte;
        bool colocada = false;
    };

    // The folder the author named the report into (the report's folder, or the folder of a file
    // per respondent): every file and folder of the run waits in its staging folder, never inside a
    // folder of the report's own below it, and the folders below it are checked as the report's.
    QString raiz;
    std::shared_ptr<FilePlacer::Target> target;
    // The folders below it that take files, by their paths: there, or made aside.
    QHash<QString, std::shared_ptr<const FolderWay::Held>> carpetas;
    std::vector<std::unique_ptr<ArchivoInforme>> pendientes;
    std::vector<Nueva> nuevas;  // in the order made, outer folders first
    // Files renamed into place where there was none.
    std::vector<std::pair<std::shared_ptr<const FolderWay::Held>, QByteArray>> escritos;
    std::unique_ptr<ArchivoInforme> principal;
    bool principalAparte = false;  // the report file belongs in a folder made aside
    // The respondents' pages: the private folder they wait in, and the folder they go to.
    std::shared_ptr<const FolderWay::Held> lote;
    std::shared_ptr<const FolderWay::Held> loteCarpeta;
    QString loteRuta;
    QList<int> loteIds;     // the respondents' pages waiting in lote, in order
    QList<int> loteNuevos;  // those renamed into place where there was none
    QString error;
    // The disk was full or failed.
    StorageFault::Tipo fallo = StorageFault::Tipo::Ninguno;
    bool terminada = false;
};

InformeHtml::InformeHtml(Database* db, Opciones opciones)
    : db_(db), opciones_(std::move(opciones)), salida_(std::make_unique<Salida>()) {
    titulo_ = QFileInfo(opciones_.archivo).fileName();
    if (opciones_.extension != QLatin1String("png")) {
        opciones_.extension = QStringLiteral("jpeg");
    }
}

InformeHtml::~InformeHtml() {
    // The pool's work holds its own copies: dropping the waiting pictures waits for nothing.
    imagenes_.clear();
}

// ---- Pure rules ----

QString InformeHtml::Idioma() {
    const QString name = QLocale::system().bcp47Name();
    return name.isEmpty() || name == QLatin1String("C") ? QStringLiteral("en") : name;
}

QStringList InformeHtml::Cabeza(const QString& titulo) {
    return {QStringLiteral("<!DOCTYPE html>"),
            // The report's own words are in the user's language.
            QStringLiteral("<html lang=\"") + Idioma() + QStringLiteral("\">"), QStringLiteral("<head>"),
            QStringLiteral("<meta charset=\"utf-8\">"),
            QStringLiteral("<title>") + titulo + QStringLiteral("</title>"), QStringLiteral("<style>"),
            QStringLiteral("body, table {"), QStringLiteral("color: #000000;"),
            QStringLiteral("font-family: Verdana,Arial,Geneva,sans-serif;"),
            QStringLiteral("font-size: 13px;"), QStringLiteral("}"),
            QStringLiteral("table.r { border: 1px solid; width: 50%; }"),
            QStringLiteral("table.a { border: 1px solid; width: 100%; }"),
            QStringLiteral("table.r td, table.a td { border: 1px solid; }"),
            QStringLiteral("td.n { text-align: right; }"), QStringLiteral("td.t { vertical-align: top; }"),
            QStringLiteral("td.c50 { width: 50px; }"), QStringLiteral("td.c80 { width: 80px; }"),
            QStringLiteral("p.s { color: gray; font-size: larger; font-weight: bold; }"),
            QStringLiteral("</style>"), QStringLiteral("</head>"), QStringLiteral("<body>")};
}

QStringList InformeHtml::Pie() {
    return {QStringLiteral("</body>"), QStringLiteral("</html>")};
}

QStringList InformeHtml::Marco(const QString& titulo, const QStringList& lineas) {
    return Cabeza(titulo) + lineas + Pie();
}

QString InformeHtml::CarpetaResultados(const QString& archivo) {
    const QString name = QFileInfo(archivo).fileName();
    return name.section(QLatin1Char('.'), 0, 0) + QStringLiteral("_Images");
}

QString InformeHtml::CarpetaPaginas(const QString& archivo) {
    const QString name = QFileInfo(archivo).fileName();
    return name.section(QLatin1Char('.'), 0, 0) + QStringLiteral("_Pages");
}

QString InformeHtml::CarpetaDetalle(const QString& archivo) {
    return QFileInfo(archivo).fileName() + QStringLiteral("_Images");
}

QString InformeHtml::Escapar(const QString& texto) {
    return texto.toHtmlEscaped();
}

QString InformeHtml::Numero(double valor, int decimales) {
    QString text = Porcentaje(valor, decimales);
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    return text;
}

QString InformeHtml::Porcentaje(double valor, int decimales) {
    const int places = qBound(0, decimales, 9);
    const double scale = std::pow(10.0, places);
    double rounded = SinNaN(std::round(SinNaN(valor) * scale) / scale);
    if (rounded == 0.0) {
        rounded = 0.0;
    }
    return QString::number(rounded, 'f', places);
}

QString InformeHtml::ComponenteArchivo(const QString& nombre) {
    QString out = nombre;
    out.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    out.remove(QChar(0));
    if (out.isEmpty() || out == QLatin1String(".") || out == QLatin1String("..")) {
        out = QStringLiteral("_");
    }
    return out;
}

QString InformeHtml::TextoAtras() {
    QString text = TextosExportar::kAtras();
    const qsizetype at = text.indexOf(QChar(0xE1));
    if (at >= 0) {
        text.replace(at, 1, QStringLiteral("&aacute;"));
    }
    return text;
}

int InformeHtml::DecimalesDeFormato(const QString& formato) {
    const qsizetype point = formato.indexOf(QLatin1Char('.'));
    return point < 0 ? 0 : static_cast<int>(formato.mid(point + 1).count(QLatin1Char('0')));
}

QString InformeHtml::IconoDeTipo(int tipid) {
    using QuestionTypes::Tipo;
    switch (QuestionTypes::TipoDe(tipid)) {
        case Tipo::Abierta:
            return QStringLiteral("pEsqTexto");
        case Tipo::SimpleColumna:
        case Tipo::SimpleFila:
            return QStringLiteral("pEsqRadio");
        case Tipo::Menu:
            return QStringLiteral("pEsqPopUp");
        case Tipo::MultipleColumna:
        case Tipo::MultipleFila:
            return QStringLiteral("pEsqCheck");
        case Tipo::Lista:
            return QStringLiteral("pEsqLista");
        case Tipo::FilaMatriz:
            return QStringLiteral("pEsqMatriz");
        case Tipo::FilaClasificacion:
            return QStringLiteral("pEsqClasificacion");
        case Tipo::Fecha:
            return QStringLiteral("pEsqFecha");
        default:
            return {};
    }
}

// ---- What every block reads ----

QString InformeHtml::FormatoDecimales() const {
    return AppState::FormatoParaDecimales(opciones_.decimales);
}

const ResultadosPregunta::Contexto& InformeHtml::Contexto() {
    if (!contexto_) {
        contexto_ = ResultadosPregunta::LeerContexto(db_, opciones_.filtro,
                                                     ResultadosPregunta::MostrarSkippedPreferencia());
    }
    return *contexto_;
}

RespuestasAbiertasIndice& InformeHtml::Abiertas() {
    if (!abiertas_) {
        abiertas_ = std::make_unique<RespuestasAbiertasIndice>(db_, opciones_.filtro);
    }
    return *abiertas_;
}

// ---- Pictures ----

void InformeHtml::AgregarImagen(const QString& nombre, const QImage& imagen) {
    if (imagen.isNull()) {
        return;
    }
    // Encoding a picture takes as long as reading a question's results: the pool encodes it
    // while the report goes on, and its file is written when it is ready, in the order asked.
    const bool png = opciones_.extension == QLatin1String("png");
    auto promesa = std::make_shared<std::promise<QByteArray>>();
    imagenes_.push_back(
        {QDir(QDir(base_).filePath(carpeta_)).filePath(ComponenteArchivo(nombre)), promesa->get_future()});
    QThreadPool::globalInstance()->start([promesa, imagen, png] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, png ? "png" : "jpeg");
        if (!png) {
            writer.setQuality(100);
        }
        if (!writer.write(imagen)) {
            bytes.clear();  // a picture that cannot be encoded is left out, as before
        }
        promesa->set_value(bytes);
    });
    // A few pictures at a time, so that they never pile up in memory.
    const size_t limite = static_cast<size_t>(std::max(2, QThreadPool::globalInstance()->maxThreadCount()));
    while (imagenes_.size() > limite) {
        GuardarImagen();
    }
}

void InformeHtml::GuardarImagen() {
    Imagen imagen = std::move(imagenes_.front());
    imagenes_.pop_front();
    const QByteArray bytes = imagen.bytes.get();
    if (!bytes.isEmpty()) {
        salida_->Guardar(imagen.destino, bytes);
    }
}

void InformeHtml::GuardarIconos() {
    if (modImagenes::pEsqPagina.isNull()) {
        modImagenes::CrearEsquema();
    }
    const QList<QPair<const char*, const QImage*>> iconos = {
        {"pEsqCheck", &modImagenes::pEsqCheck},   {"pEsqLista", &modImagenes::pEsqLista},
        {"pEsqMatriz", &modImagenes::pEsqMatriz}, {"pEsqClasificacion", &modImagenes::pEsqClasificacion},
        {"pEsqPagina", &modImagenes::pEsqPagina}, {"pEsqPopUp", &modImagenes::pEsqPopUp},
        {"pEsqRadio", &modImagenes::pEsqRadio},   {"pEsqTexto", &modImagenes::pEsqTexto},
        {"pEsqFecha", &modImagenes::pEsqFecha},
    };
    for (const auto& [name, image] : iconos) {
        AgregarImagen(QString::fromLatin1(name) + QLatin1Char('.') + opciones_.extension, *image);
    }
}

QString InformeHtml::CarpetaEnUrl() const {
    // The folder is named after the file the user chose: a space or a "#" in it must not break
    // the address.
    return QString::fromLatin1(QUrl::toPercentEncoding(carpeta_));
}

QString InformeHtml::LineaIcono(const QString& icono) const {
    if (icono.isEmpty()) {
        return {};
    }
    return QStringLiteral("<img src=\"") + CarpetaEnUrl() + QLatin1Char('/') + icono + QLatin1Char('.') +
           opciones_.extension + QStringLiteral("\" alt=\"\">");
}

void InformeHtml::VinculoAtras(QStringList& lineas, bool unArchivo) const {
    if (unArchivo) {
        lineas << QStringLiteral("<br><a href=\"#ini\"><strong><small>") + TextoAtras() +
                      QStringLiteral("</small></strong></a>")
               << QStringLiteral("<hr>");
    } else {
        lineas << QStringLiteral("<br><a href=\"../") +
                      QString::fromLatin1(QUrl::toPercentEncoding(titulo_)) +
                      QStringLiteral("\"><small><strong>") + TextoAtras() +
                      QStringLiteral("</strong></small></a>");
    }
}

// ---- Blocks ----

void InformeHtml::CrearCuerpoPreguntaHTML(int preid, const QString& tituloHtml, QStringList& lineas,
                                          int ancho, int alto, bool unArchivo) {
    const QString id = QString::number(preid);
    const QString prefijo = unArchivo ? QString() : QStringLiteral("../");
    lineas << QStringLiteral("<br>");
    lineas << QStringLiteral("<a id=\"p") + id + QStringLiteral("\">") + tituloHtml +
                  QStringLiteral("</a><br><br>");
    const QString formato = FormatoDecimales();
    ResultadosPregunta::Tabla tabla = ResultadosPregunta::TablaDePregunta(db_, preid, Contexto(), formato);
    const QImage chart = opciones_.chart ? opciones_.chart(tabla, ancho, alto) : QImage();
    if (!chart.isNull()) {
        const QString nombre = QStringLiteral("pre_") + id + QLatin1Char('.') + opciones_.extension;
        lineas << QStringLiteral("<img src=\"") + prefijo + CarpetaEnUrl() + QLatin1Char('/') + nombre +
                      QStringLiteral("\" alt=\"\"><br>");
        AgregarImagen(nombre, chart);
    }
    lineas << QStringLiteral("<br>") << QStringLiteral("<table class=\"r\">");
    lineas << QStringLiteral("<tr>")
           << QStringLiteral("<td><strong>") + Respuestas_() + QStringLiteral("</strong></td>")
           << QStringLiteral("<td class=\"n\"><strong>%</strong></td>")
           << QStringLiteral("<td class=\"n\"><strong>#</strong></td>") << QStringLiteral("</tr>");
    using Fila = ResultadosPregunta::Fila;
    for (const Fila& fila : std::as_const(tabla.filas)) {
        if (fila.tipo == Fila::SkippedVacia) {
            continue;
        }
        if (fila.tipo == Fila::Skipped) {
            lineas << QStringLiteral("<tr>")
                   << QStringLiteral("<td colspan=\"2\">[") + TextosExportar::kSkipped() +
                          QStringLiteral("]</td>")
                   << QStringLiteral("<td class=\"n\">") + fila.cantidad + QStringLiteral("</td>")
                   << QStringLiteral("</tr>");
            continue;
        }
        lineas << QStringLiteral("<tr>")
               << QStringLiteral("<td>") + Escapar(fila.texto) + QStringLiteral("</td>")
               << QStringLiteral("<td class=\"n\">") + Escapar(fila.porcentaje) + QStringLiteral("</td>")
               << QStringLiteral("<td class=\"n\">") + fila.cantidad + QStringLiteral("</td>")
               << QStringLiteral("</tr>");
        if (fila.tipo != Fila::Carpeta) {
            continue;
        }
        // Under the option with the text box, as the view's folder row holds them: its groups,
        // then the typed answers no group holds.
        for (const ResultadosPregunta::FilaHija& hija : std::as_const(tabla.hijas)) {
            const bool grupo = hija.gruid > 0;
            const QString abre = grupo ? QStringLiteral("<strong><small>") : QStringLiteral("<small>");
            const QString cierra = grupo ? QStringLiteral("</small></strong>") : QStringLiteral("</small>");
            lineas << QStringLiteral("<tr>")
                   << QStringLiteral("<td>&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;") + abre + Escapar(hija.texto) +
                          cierra + QStringLiteral("</td>")
                   << QStringLiteral("<td class=\"n\">") + abre + Escapar(hija.porcentaje) + cierra +
                          QStringLiteral("</td>")
                   << QStringLiteral("<td class=\"n\">") + abre + hija.cantidad + cierra +
                          QStringLiteral("</td>")
                   << QStringLiteral("</tr>");
        }
    }
    lineas << QStringLiteral("</table>");
    VinculoAtras(lineas, unArchivo);
}

void InformeHtml::CrearCuerpoPreguntaAbiertaHTML(int preid, const QString& tituloHtml, QStringList& lineas,
                                                 bool unArchivo) {
    lineas << QStringLiteral("<br>");
    lineas << QStringLiteral("<a id=\"p") + QString::number(preid) + QStringLiteral("\">") + tituloHtml +
                  QStringLiteral("</a><br>");
    lineas << QStringLiteral("<table class=\"a\">");
    lineas << QStringLiteral("<tr>") << QStringLiteral("<td class=\"c50\"><strong>#</strong></td>")
           << QStringLiteral("<td class=\"c80\"><strong>") + TextosExportar::kIDUsuario() +
                  QStringLiteral("</strong></td>")
           << QStringLiteral("<td><strong>") + Respuestas_() + QStringLiteral("</strong></td>")
           << QStringLiteral("</tr>");
    RespuestasAbiertasIndice& abiertas = Abiertas();
    const qsizetype total = abiertas.Cantidad(preid);
    QList<int> sraids;
    QStringList textos;
    QList<int> susids;
    for (qsizetype desde = 0; desde < total; desde += kFilasPorLectura) {
        abiertas.Leer(preid, desde, kFilasPorLectura, sraids, textos, susids);
        for (qsizetype i = 0; i < textos.size(); ++i) {
            // The row's five lines as one entry (each line of the file ends where it did).
            lineas << QStringLiteral("<tr>\n<td>") + QString::number(desde + i + 1) +
                          QStringLiteral("</td>\n<td>") + QString::number(susids.value(i)) +
                          QStringLiteral("</td>\n<td>") + Escapar(textos.at(i)) +
                          QStringLiteral("</td>\n</tr>");
        }
        // A long list goes on into the report file instead of piling up.
        if (&lineas == &cuerpo_) {
            Vaciar();
        }
    }
    lineas << QStringLiteral("</table>");
    VinculoAtras(lineas, unArchivo);
}

QImage InformeHtml::CrearChartPreguntaMatriz(int matid, int ancho, int alto, QStringList& filas,
                                             QStringList& columnas, QList<QList<double>>& valores,
                                             bool& porcentaje) {
    clsDatosMatriz matriz;
    matriz.LlenarDatos(db_, matid, opciones_.filtro);
    porcentaje = matriz.FormatoValores == QLatin1String("porcentaje");
    filas = matriz.ArrayPreguntas;
    columnas = matriz.ArrayEtiqueta;
    valores = porcentaje ? matriz.ArrayPorcentaje : matriz.ArrayCantidad;
    return MatrixResults::Grafico(matriz, ancho, alto, FormatoDecimales(),
                                  ResultadosPregunta::ColoresFondoPreferencias());
}

void InformeHtml::CrearCuerpoPreguntaMatrizHTML(int matid, const QString& tituloHtml, QStringList& lineas,
                                                int ancho, int alto, bool unArchivo) {
    const QString id = QString::number(matid);
    const QString nombre = QStringLiteral("mat_") + id + QLatin1Char('.') + opciones_.extension;
    lineas << QStringLiteral("<br>");
    lineas << QStringLiteral("<a id=\"m") + id + QStringLiteral("\">") + tituloHtml +
                  QStringLiteral("</a><br><br>");
    clsDatosMatriz matriz;
    matriz.LlenarDatos(db_, matid, opciones_.filtro);
    const QString formato = FormatoDecimales();
    const QImage chart =
        MatrixResults::Grafico(matriz, ancho, alto, formato, ResultadosPregunta::ColoresFondoPreferencias());
    if (!chart.isNull()) {
        lineas << QStringLiteral("<img src=\"") + (unArchivo ? QString() : QStringLiteral("../")) +
                      CarpetaEnUrl() + QLatin1Char('/') + nombre + QStringLiteral("\" alt=\"\"><br>");
        AgregarImagen(nombre, chart);
    }
    // The table as the view's matrix table shows it.
    const QList<QStringList> filas = MatrixResults::Filas(matriz, formato);
    const qsizetype columnas =
        std::min<qsizetype>(matriz.ArrayEtiqueta.size(), MatrixResults::kColumnasMaximas);
    lineas << QStringLiteral("<br>") << QStringLiteral("<table class=\"r\">");
    lineas << QStringLiteral("<tr>") << QStringLiteral("<td></td>");
    for (qsizetype c = 0; c < columnas; ++c) {
        lineas << QStringLiteral("<td>") + Escapar(matriz.ArrayEtiqueta.at(c)) + QStringLiteral("</td>");
    }
    lineas << QStringLiteral("</tr>");
    for (const QStringList& fila : filas) {
        lineas << QStringLiteral("<tr>")
               << QStringLiteral("<td>") + Escapar(fila.value(0)) + QStringLiteral("</td>");
        for (qsizetype c = 1; c < fila.size(); ++c) {
            lineas << QStringLiteral("<td class=\"n\">") + Escapar(fila.at(c)) + QStringLiteral("</td>");
        }
        lineas << QStringLiteral("</tr>");
    }
    lineas << QStringLiteral("</table>");
    VinculoAtras(lineas, unArchivo);
}

// ---- The results reports ----

void InformeHtml::EmpezarResultados(bool variasPaginas) {
    variasPaginas_ = variasPaginas;
    carpeta_ = ComponenteArchivo(CarpetaResultados(opciones_.archivo));
    carpetaPaginas_ = ComponenteArchivo(CarpetaPaginas(opciones_.archivo));
    base_ = QFileInfo(opciones_.archivo).absolutePath();
    principal_ = true;
    indice_.clear();
    cuerpo_.clear();
    salida_ = std::make_unique<Salida>();
    salida_->raiz = base_;
    if (salida_->Carpeta(base_) && salida_->Carpeta(QDir(base_).filePath(carpeta_), true) &&
        (!variasPaginas_ || salida_->Carpeta(QDir(base_).filePath(carpetaPaginas_), true))) {
        GuardarIconos();
    }
    paginas_.clear();
    Paginas(db_).ObtenerPaginasID(paginas_);
    hechos_ = 0;
    total_ = static_cast<int>(paginas_.size());
    // The whole index first: the report file starts with it, the blocks follow page by page.
    indice_ << QStringLiteral("<a id=\"ini\"><strong>") + Escapar(opciones_.encabezado) +
                   QStringLiteral("</strong></a>");
    ultimoGrupo_ = 0;
    for (const int pagid : std::as_const(paginas_)) {
        if (lista_) {
            PaginaLista(pagid, Paso::Indice);
        } else {
            Pagina(pagid, Paso::Indice);
        }
    }
    if (!lista_ && total_ > 0) {
        indice_ << QStringLiteral("<hr>");
    }
    ultimoGrupo_ = 0;
    AbrirPrincipal(indice_);
    indice_.clear();
}

void InformeHtml::EmpezarLista() {
    lista_ = true;
    EmpezarResultados(true);
}

bool InformeHtml::SiguientePagina() {
    if (hechos_ >= total_ || !salida_->error.isEmpty()) {
        return false;
    }
    const int pagid = paginas_.at(hechos_);
    if (lista_) {
        PaginaLista(pagid, Paso::Cuerpo);
    } else {
        Pagina(pagid, Paso::Cuerpo);
    }
    ++hechos_;
    return hechos_ < total_ && salida_->error.isEmpty();
}

void InformeHtml::Pagina(int pagid, Paso paso) {
    const bool indice = paso == Paso::Indice;
    if (indice) {
        indice_ << QStringLiteral("<table>") << QStringLiteral("<tr>") << QStringLiteral("<td class=\"t\">")
                << LineaIcono(QStringLiteral("pEsqPagina")) << QStringLiteral("</td>")
                << QStringLiteral("<td class=\"t\">")
                << QStringLiteral("<strong>") + Escapar(Paginas(db_).ObtenerNombre(pagid)) +
                       QStringLiteral("</strong>")
                << QStringLiteral("</td>") << QStringLiteral("</tr>");
    }
    QList<int> preids;
    Preguntas preguntas(db_);
    preguntas.ObtenerPreguntaID(pagid, preids);
    for (qsizetype j = 0; j < preids.size(); ++j) {
        const int tipid = preguntas.ObtenerTipID(preids.at(j));
        if (QuestionTypes::EsGrupo(tipid)) {
            // The rows of a matrix stand together; the whole matrix is written at its first row.
            const int filas = Matriz(preids.at(j), tipid, paso);
            j += qMax(0, filas - 1);
        } else {
            PreguntaSimple(preids.at(j), paso);
        }
    }
    if (indice) {
        indice_ << QStringLiteral("</table>");
    }
}

QString InformeHtml::Vinculo(QChar clase, int id, const QString& texto) const {
    const QString nombre = QString(clase) + QString::number(id);
    const QString destino = variasPaginas_ ? QString::fromLatin1(QUrl::toPercentEncoding(carpetaPaginas_)) +
                                                 QLatin1Char('/') + nombre + QStringLiteral(".html")
                                           : QLatin1Char('#') + nombre;
    return QStringLiteral("<a href=\"") + destino + QStringLiteral("\">") + Escapar(texto) +
           QStringLiteral("</a>");
}

void InformeHtml::CerrarPagina(QChar clase, int id, const QString& titulo, QStringList& lineas) {
    if (variasPaginas_) {
        const QString nombre =
            ComponenteArchivo(QString(clase) + QString::number(id) + QStringLiteral(".html"));
        salida_->Guardar(QDir(QDir(base_).filePath(carpetaPaginas_)).filePath(nombre),
                         Bytes(Marco(Escapar(titulo), lineas)));
        lineas.clear();
    } else if (&lineas == &cuerpo_) {
        Vaciar();
    }
}

void InformeHtml::AbrirPrincipal(const QStringList& lineas) {
    if (!principal_ || !salida_->error.isEmpty()) {
        return;
    }
    salida_->Abrir(opciones_.archivo);
    salida_->Escribir(Bytes(Cabeza(Escapar(titulo_)) + lineas));
}

void InformeHtml::Vaciar() {
    if (!principal_ || variasPaginas_) {
        return;
    }
    if (!cuerpo_.isEmpty()) {
        salida_->Escribir(Bytes(cuerpo_));
    }
    cuerpo_.clear();
}

QByteArray InformeHtml::Bytes(const QStringList& lineas) {
    QByteArray bytes;
    for (const QString& linea : lineas) {
        bytes += linea.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

void InformeHtml::PreguntaSimple(int preid, Paso paso) {
    Preguntas preguntas(db_);
    const int tipid = preguntas.ObtenerTipID(preid);
    if (paso == Paso::Cuerpo) {
        const QString titulo = Escapar(preguntas.ObtenerPregunta(preid, true));
        const bool uno = !variasPaginas_;
        if (!QuestionTypes::EsCerrada(tipid)) {
            CrearCuerpoPreguntaAbiertaHTML(preid, titulo, cuerpo_, uno);
        } else {
            CrearCuerpoPreguntaHTML(preid, titulo, cuerpo_, 500, 450, uno);
        }
        CerrarPagina(QLatin1Char('p'), preid, preguntas.ObtenerNombre(preid), cuerpo_);
        return;
    }
    const QString icono = IconoDeTipo(tipid);
    indice_ << QStringLiteral("<tr>") << QStringLiteral("<td>") << QStringLiteral("</td>")
            << QStringLiteral("<td>") << QStringLiteral("<table>") << QStringLiteral("<tr>")
            << QStringLiteral("<td class=\"t\">") << LineaIcono(icono) << QStringLiteral("</td>")
            << QStringLiteral("<td class=\"t\">")
            << Vinculo(QLatin1Char('p'), preid, preguntas.ObtenerNombre(preid)) << QStringLiteral("</td>")
            << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("</td>")
            << QStringLiteral("</tr>");
}

int InformeHtml::Matriz(int preid, int tipid, Paso paso) {
    const bool indice = paso == Paso::Indice;
    Preguntas preguntas(db_);
    const int matid = preguntas.ObtenerMatrizID(preid);
    DatosGrupo datos;
    QList<int> filas;
    preguntas.ObtenerDatosMatriz(matid, datos, filas);
    const QString titulo = datos.Titulo;
    const QString nombre = datos.Nombre;
    if (indice) {
        indice_ << QStringLiteral("<tr>") << QStringLiteral("<td>") << QStringLiteral("</td>")
                << QStringLiteral("<td>") << QStringLiteral("<table>") << QStringLiteral("<tr>")
                << QStringLiteral("<td class=\"t\">")
                << LineaIcono(tipid == QuestionTypes::Numero(QuestionTypes::Tipo::FilaClasificacion)
                                  ? QStringLiteral("pEsqClasificacion")
                                  : QStringLiteral("pEsqMatriz"))
                << QStringLiteral("</td>") << QStringLiteral("<td class=\"t\">")
                << Vinculo(QLatin1Char('m'), matid, nombre) << QStringLiteral("</td>")
                << QStringLiteral("</tr>");
    } else {
        CrearCuerpoPreguntaMatrizHTML(matid, Escapar(titulo), cuerpo_, 500, 450, !variasPaginas_);
        CerrarPagina(QLatin1Char('m'), matid, nombre, cuerpo_);
    }
    for (const int fila : filas) {
        if (!indice) {
            CrearCuerpoPreguntaHTML(
                fila,
                Escapar(titulo) + QStringLiteral("<br>") + Escapar(preguntas.ObtenerPregunta(fila, false)),
                cuerpo_, 500, 450, !variasPaginas_);
            CerrarPagina(QLatin1Char('p'), fila, preguntas.ObtenerNombre(fila), cuerpo_);
            continue;
        }
        indice_ << QStringLiteral("<tr>") << QStringLiteral("<td>") << QStringLiteral("</td>")
                << QStringLiteral("<td>") << QStringLiteral("<table>") << QStringLiteral("<tr>")
                << QStringLiteral("<td class=\"t\">") << LineaIcono(QStringLiteral("pEsqRadio"))
                << QStringLiteral("</td>") << QStringLiteral("<td class=\"t\">")
                << Vinculo(QLatin1Char('p'), fila, preguntas.ObtenerNombre(fila)) << QStringLiteral("</td>")
                << QStringLiteral("</tr>") << QStringLiteral("</table>") << QStringLiteral("</td>")
                << QStringLiteral("</tr>");
    }
    if (indice) {
        indice_ << QStringLiteral("</table>") << QStringLiteral("</td>") << QStringLiteral("</tr>");
    }
    return static_cast<int>(filas.size());
}

void InformeHtml::PaginaLista(int pagid, Paso paso) {
    const bool indice = paso == Paso::Indice;
    if (indice) {
        indice_ << QStringLiteral("<ul>")
                << QStringLiteral("<li><strong>") + Escapar(Paginas(db_).ObtenerNombre(pagid)) +
                       QStringLiteral("</strong>")
                << QStringLiteral("<ul>");
    }
    QList<int> preids;
    Preguntas preguntas(db_);
    preguntas.ObtenerPreguntaID(pagid, preids);
    for (const int preid : preids) {
        const int tipid = preguntas.ObtenerTipID(preid);
        const QString texto = Escapar(preguntas.ObtenerPregunta(preid, true));
        bool cerrarGrupo = false;
        if (!QuestionTypes::EsCerrada(tipid) && !indice) {
            CrearCuerpoPreguntaAbiertaHTML(preid, texto, cuerpo_, false);
        } else if (QuestionTypes::EsCerrada(tipid)) {
            QString titulo;
            if (QuestionTypes::EsGrupo(tipid)) {
                // The rows of a group stand in a list of their own under the group's title.
                const int matid = preguntas.ObtenerMatrizID(preid);
                DatosGrupo datos;
                QList<int> filas;
                preguntas.ObtenerDatosMatriz(matid, datos, filas);
                titulo = Escapar(datos.Titulo);
                if (matid != ultimoGrupo_) {
                    if (indice) {
                        indice_ << QStringLiteral("<li>") + titulo << QStringLiteral("<ul>");
                    }
                    ultimoGrupo_ = matid;
                }
                cerrarGrupo = !filas.isEmpty() && filas.last() == preid;
                titulo += QStringLiteral("<br>");
            }
            if (!indice) {
                CrearCuerpoPreguntaHTML(preid, titulo + texto, cuerpo_, 500, 450, false);
            }
        }
        if (indice) {
            indice_ << QStringLiteral("<li>") +
                           Vinculo(QLatin1Char('p'), preid, preguntas.ObtenerNombre(preid)) +
                           QStringLiteral("</li>");
            if (cerrarGrupo) {
                indice_ << QStringLiteral("</ul>") << QStringLiteral("</li>");
            }
        } else {
            CerrarPagina(QLatin1Char('p'), preid, preguntas.ObtenerNombre(preid), cuerpo_);
        }
    }
    if (indice) {
        indice_ << QStringLiteral("</ul>") << QStringLiteral("</li>") << QStringLiteral("</ul>");
    }
}

// ---- The details reports ----

void InformeHtml::EmpezarDetalle(const QList<int>& susids, bool variasPaginas) {
    variasPaginas_ = variasPaginas;
    carpeta_ = ComponenteArchivo(CarpetaDetalle(opciones_.archivo));
    // One file per respondent goes into the chosen folder, the pictures folder inside it.
    base_ = variasPaginas ? QFileInfo(opciones_.archivo).absoluteFilePath()
                          : QFileInfo(opciones_.archivo).absolutePath();
    principal_ = !variasPaginas;
    indice_.clear();
    cuerpo_.clear();
    salida_ = std::make_unique<Salida>();
    // The folder of a file per respondent is the one the author named, where one stands; one the
    // run makes is made aside in the folder that will hold it.
    salida_->raiz =
        variasPaginas && QFileInfo(base_).isDir() ? base_ : QFileInfo(opciones_.archivo).absolutePath();
    if (salida_->Carpeta(base_, variasPaginas) && salida_->Carpeta(QDir(base_).filePath(carpeta_), true)) {
        GuardarIconos();
    }
    susids_ = susids;
    lector_ = std::make_unique<DetailsReader>(db_, opciones_.filtro);
    encabezadoDetalle_ = QStringLiteral("<a id=\"ini\"><strong>") + Escapar(opciones_.encabezado) +
                         QStringLiteral("</strong></a><br><br>");
    hechos_ = 0;
    total_ = static_cast<int>(susids_.size());
    if (principal_) {
        // The links to every respondent come first, written a thousand at a time so that they
        // are never all in memory; the sections follow one per slice.
        AbrirPrincipal({encabezadoDetalle_});
        QStringList indice;
        for (qsizetype i = 0; i < susids_.size(); ++i) {
            const QString id = QString::number(susids_.at(i));
            indice << QStringLiteral("<a href=\"#p") + id + QStringLiteral("\">|") + id +
                          QStringLiteral("</a>");
            if (indice.size() == 1000 || i + 1 == susids_.size()) {
                salida_->Escribir(Bytes(indice));
                indice.clear();
            }
        }
    }
}

bool InformeHtml::SiguienteRespondente() {
    if (hechos_ >= total_ || !salida_->error.isEmpty()) {
        return false;
    }
    const int susid = susids_.at(hechos_);
    CrearCuerpoDetalleHTML(cuerpo_, susid);
    if (variasPaginas_) {
        const QString nombre = QString::number(susid) + QStringLiteral(".html");
        const QStringList indice = {encabezadoDetalle_, QStringLiteral("<a href=\"#p") +
                                                            QString::number(susid) + QStringLiteral("\">|") +
                                                            QString::number(susid) + QStringLiteral("</a>")};
        salida_->GuardarRespondente(base_, susid, Bytes(Marco(nombre, indice + cuerpo_)));
        cuerpo_.clear();
    } else {
        salida_->Escribir(Bytes(cuerpo_));
        cuerpo_.clear();
    }
    ++hechos_;
    return hechos_ < total_ && salida_->error.isEmpty();
}

namespace {

bool Si(const Diccionario& valores, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(valores, QLatin1String(key))
               .toString()
               .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QString Valor(const Diccionario& valores, const char* key) {
    return ModFuncionesGenerales::ValorDiccionario(valores, QLatin1String(key)).toString();
}

}  // namespace

QStringList InformeHtml::EncabezadoDetalle(int susid) {
    const Diccionario& vista = lector_->Vista();
    const SurveySettings& encuesta = lector_->Encuesta();
    const QString id = QString::number(susid);
    QStringList filas;
    // The anchor is always there, so that the index reaches every respondent.
    filas << (Si(vista, "idusuario")
                  ? QStringLiteral("<a id=\"p") + id + QStringLiteral("\">") + TextosExportar::kIDUsuario() +
                        QStringLiteral(": ") + id + QStringLiteral("</a>")
                  : QStringLiteral("<a id=\"p") + id + QStringLiteral("\"> </a>"));
    if (Si(vista, "direccionip")) {
        Diccionario datos;
        Resultados(db_).ObtenerDatosUsuario(susid, datos);
        filas << TextosExportar::kIP() + QStringLiteral(": ") + Escapar(Valor(datos, "ipaddress"));
    }
    if (Si(vista, "fecha")) {
        QString fecha;
        Resultados(db_).FechaRespuestaUsuario(fecha, susid);
        QDateTime cuando = QDateTime::fromString(fecha, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!cuando.isValid()) {
            cuando = QDateTime::fromString(fecha, Qt::ISODate);
        }
        const QLocale locale = QLocale::system();
        filas << TextosExportar::kFecha() + QStringLiteral(": ") +
                     Escapar(cuando.isValid()
                                 ? locale.toString(cuando.date(), QLocale::LongFormat) + QLatin1Char(' ') +
                                       locale.toString(cuando.time(), QLocale::LongFormat)
                                 : fecha);
    }
    if (encuesta.cuestionario && Si(vista, "puntos")) {
        filas << TextosExportar::kTotal() + QLatin1Char(' ') +
                     QString::number(Resultados(db_).PuntajeUsuario(susid, opciones_.filtro)) +
                     QLatin1Char(' ') + TextosExportar::kPuntos();
    }
    if (encuesta.invitacion) {
        Diccionario invitado;
        InvitacionesParametros(db_).ObtenerDatosUsuario(susid, &invitado);
        if (Si(vista, "nombre")) {
            filas << TextosExportar::kNombre() + QLatin1Char(' ') + Escapar(Valor(invitado, "nombre"));
        }
        if (Si(vista, "email")) {
            filas << TextosExportar::kEmail() + QLatin1Char(' ') + Escapar(Valor(invitado, "email"));
        }
        if (Si(vista, "extra")) {
            filas << TextosExportar::kDatoExtra() + QLatin1Char(' ') + Escapar(Valor(invitado, "extradata"));
        }
    }
    return filas;
}

void InformeHtml::CrearCuerpoDetalleHTML(QStringList& lineas, int susid) {
    lineas << QStringLiteral("<p class=\"s\">") + EncabezadoDetalle(susid).join(QStringLiteral("<br>")) +
                  QStringLiteral("</p>");
    DetailsReader& lector = *lector_;
    // Every text of the answer is the respondent's: escaped line by line.
    const auto respuesta = [&](int preid) {
        return Escapar(lector.Respuesta(preid, susid, QStringLiteral("\n")))
            .replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    };
    const auto filaRespuesta = [&](int preid) {
        lineas << QStringLiteral("<tr>") << QStringLiteral("<td></td>")
               << QStringLiteral("<td>") + respuesta(preid) + QStringLiteral("</td>")
               << QStringLiteral("</tr>");
    };
    for (const QList<int>& preids : lector.Paginas()) {
        lineas << QStringLiteral("<br><br>");
        for (qsizetype q = 0; q < preids.size(); ++q) {
            const int preid = preids.at(q);
            const int tipid = lector.TipID(preid);
            lineas << QStringLiteral("<table>") << QStringLiteral("<tr>")
                   << QStringLiteral("<td class=\"t\">") << LineaIcono(IconoDeTipo(tipid))
                   << QStringLiteral("</td>");
            if (QuestionTypes::EsGrupo(tipid)) {
                const DetailsReader::Matriz& matriz = lector.DatosMatriz(lector.MatrizID(preid));
                lineas << QStringLiteral("<td class=\"t\"><strong>") + Escapar(matriz.datos.Titulo) +
                              QStringLiteral("</strong></td>")
                       << QStringLiteral("</tr>");
                for (const int fila : matriz.filas) {
                    lineas << QStringLiteral("<tr>") << QStringLiteral("<td></td>") << QStringLiteral("<td>")
                           << QStringLiteral("<table>") << QStringLiteral("<tr>")
                           << QStringLiteral("<td class=\"t\">") + LineaIcono(QStringLiteral("pEsqRadio")) +
                                  QStringLiteral("</td>")
                           << QStringLiteral("<td class=\"t\"><strong>") +
                                  Escapar(lector.Texto(fila, false)) + QStringLiteral("</strong></td>")
                           << QStringLiteral("</tr>");
                    filaRespuesta(fila);
                    lineas << QStringLiteral("</table>") << QStringLiteral("</td>")
                           << QStringLiteral("</tr>");
                }
                lineas << QStringLiteral("</table>");
                q += qMax<qsizetype>(1, matriz.filas.size()) - 1;
                continue;
            }
            lineas << QStringLiteral("<td class=\"t\"><strong>") + Escapar(lector.Texto(preid, true)) +
                          QStringLiteral("</strong></td>")
                   << QStringLiteral("</tr>");
            filaRespuesta(preid);
            lineas << QStringLiteral("</table>");
        }
    }
    lineas << QStringLiteral("<a href=\"#ini\">") + TextoAtras() + QStringLiteral("</a>")
           << QStringLiteral("<hr>");
}

// ---- Writing ----

QString InformeHtml::Escribir() {
    while (!imagenes_.empty()) {
        GuardarImagen();
    }
    if (principal_ && salida_->principal) {
        Vaciar();
        salida_->Escribir(Bytes(Pie()));
    }
    const QString error = salida_->Confirmar();
    if (!error.isEmpty() && salida_->fallo != StorageFault::Tipo::Ninguno) {
        throw FileWriteException(
            StorageFault::TextoArchivo(salida_->fallo, QFileInfo(opciones_.archivo).fileName()));
    }
    return error;
}
