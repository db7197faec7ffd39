/*
 * Lets the user pick one of the installed template packages and keeps its parameters ready for
 * editing and storing. Abrir comes first: it builds the package list and overlays the survey's
 * stored values on the defaults of the package it names. Choosing a row then refills the six
 * parallel lists, which the options editor changes in place, and GuardarDatos replaces the
 * document's template rows with them. One index stands for the same parameter in all six lists, so
 * they must be filled and cleared together.
 */
#include "design/TemplateChooser.h"

#include <QFileInfo>

#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"
#include "common/platform/StorageFault.h"
#include "common/sql/Savepoint.h"
#include "common/text/ColorHelpers.h"
#include "design/DefaultTemplatePackage.h"
#include "design/clsHTMLTemplatesXML.h"
#include "document/DocumentChange.h"
#include "document/Encuestas.h"

// Meant for one call per object: packages_ is appended to and nowhere cleared, so a second call
// would list the packages again.
QString TemplateChooser::Abrir(const QStringList& folders) {
    DefaultTemplatePackage::VerificarExistenciaTemplatesHTML();
    const QStringList searched = folders.isEmpty() ? BusquedaTemplatesXML::TemplateFolders() : folders;
    const std::optional<TemplatePackageFiles> found = BusquedaTemplatesXML().BusquedaXML(searched);
    if (!found) {
        // The stored choice is not loaded on this path, so original_ stays empty.
        acceptEnabled_ = false;
        return DefaultTemplatePackage::kImposibleAbrirArchivoTemplate();
    }
    found_ = *found;
    clsHTMLTemplatesXML reader;
    for (const TemplatePackageFiles::Entry& entry : found_.Entries()) {
        // A package that does not load is left out of the list without a message.
        if (reader.CargarXML(entry.file) > 0 && QFileInfo::exists(entry.file)) {
            packages_ << Package{reader.ObtenerNombreTemplate(), reader.ObtenerDescripcionTemplate(),
                                 entry.file, reader.ObtenerThumbnail()};
        }
    }
    if (packages_.isEmpty()) {
        acceptEnabled_ = false;
    }
    const QString notice = CargarDatosTemplateBD();
    // Taken right after loading, before the user can choose another row. It stays empty when the
    // survey's package is not installed, and CargarDatosArreglos then offers defaults only.
    original_ = ArchivoTemplate;
    return notice;
}

// Runs at the opening and again when the user returns to the survey's package. The parameter lists
// must be empty on entry, because LeerParametros appends to them.
QString TemplateChooser::CargarDatosTemplateBD() {
    Diccionario stored;
    if (Encuestas(db_).ObtenerParametrosHTMLTemplatePublicos(&stored) < 0) {
        return {};
    }
    const QString name =
        ModFuncionesGenerales::ValorDiccionario(stored, QStringLiteral("template")).toString();
    if (!found_.Contains(name)) {
        // The survey may come from a computer that has the package: its rows stay until the user
        // stores another package here.
        return kTemplateNoInstalado().arg(name);
    }
    NombreTemplate = name;
    ArchivoTemplate = found_.File(name);
    // With the file gone, the name and path are set but no parameters are loaded and the options
    // stay disabled.
    if (!QFileInfo::exists(ArchivoTemplate)) {
        return {};
    }
    customizeEnabled_ = true;
    LeerParametros(ArchivoTemplate);
    // Values are matched by parameter name, not position. A parameter the document does not hold
    // keeps the package's default, and a stored one that the package no longer has does not enter
    // the lists, so the next GuardarDatos drops it.
    for (qsizetype i = 0; i < ArregloNombre.size(); ++i) {
        if (stored.contains(ArregloNombre.at(i))) {
            ArregloValores[i] = stored.value(ArregloNombre.at(i));
        }
    }
    const QString fileName = QFileInfo(ArchivoTemplate).fileName();
    storedRow_ = -1;
    for (qsizetype row = 0; row < packages_.size(); ++row) {
        // Only the file name is compared, without its folder, and the first match wins.
        if (QFileInfo(packages_.at(row).file).fileName() == fileName) {
            storedRow_ = static_cast<int>(row);
            break;
        }
    }
    return {};
}

bool TemplateChooser::LeerParametros(const QString& file) {
    clsHTMLTemplatesXML reader;
    if (reader.CargarXML(file) <= 0) {
        return false;
    }
    // The names decide how many entries are added. Shorter lists are padded by value(i) with an
    // empty text, an empty value or false, which keeps the six lists equally long.
    const auto append = [this](const QString& kind, const QStringList& names, const QStringList& tags,
                               const QStringList& captions, const QVariantList& values,
                               const QList<bool>& privates) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            ArregloCaptions << (kind == QLatin1String("textfield") ? QString() : captions.value(i));
            ArregloTipo << kind;
            ArregloNombre << names.at(i);
            ArregloTags << tags.value(i);
            ArregloValores << values.value(i);
            ArregloPrivados << privates.value(i);
        }
    };
    QStringList names, tags, captions, defaults, types;
    QVariantList values;
    QList<bool> privates;
    reader.ObtenerDatosTextField(names, tags, defaults, privates);
    append(QStringLiteral("textfield"), names, tags, {}, QVariantList(defaults.begin(), defaults.end()),
           privates);
    // The types are requested by the call but not kept in any of the lists.
    reader.ObtenerDatosFileSelect(names, tags, captions, values, privates, types);
    append(QStringLiteral("fileselect"), names, tags, captions, values, privates);
    reader.ObtenerDatosColorPicker(names, tags, captions, defaults, privates);
    append(QStringLiteral("colorpicker"), names, tags, captions,
           QVariantList(defaults.begin(), defaults.end()), privates);
    return true;
}

void TemplateChooser::VaciarListas() {
    ArregloCaptions.clear();
    ArregloNombre.clear();
    ArregloTags.clear();
    ArregloTipo.clear();
    ArregloValores.clear();
    ArregloPrivados.clear();
}

bool TemplateChooser::CargarDatosArreglos(int row) {
    if (row < 0 || row >= packages_.size()) {
        return false;
    }
    const QString file = packages_.at(row).file;
    clsHTMLTemplatesXML reader;
    // Opened before anything is cleared, so a package that fails to load leaves the current choice
    // and its values untouched.
    if (reader.CargarXML(file) <= 0) {
        return false;
    }
    VaciarListas();
    NombreTemplate = reader.ObtenerNombreTemplate();
    LeerParametros(file);
    customizeEnabled_ = true;
    ArchivoTemplate = file;
    // Absolute paths are compared so that two spellings of one path, relative and absolute, still
    // match.
    if (!original_.isEmpty() &&
        QFileInfo(original_).absoluteFilePath() == QFileInfo(file).absoluteFilePath()) {
        // Back on the package the survey named: its stored values come back.
        VaciarListas();
        // The defaults appended above had to be cleared first, or each parameter would be listed
        // twice. The returned notice is ignored, as the opening has already dealt with it.
        CargarDatosTemplateBD();
    }
    return true;
}

TemplateChooser::Stored TemplateChooser::GuardarDatos() {
    if (ArchivoTemplate.isEmpty()) {
        // Gives ok false with an empty failure text: the window stays open and there is no error
        // to show.
        return {};
    }
    clsHTMLTemplatesXML reader;
    if (reader.CargarXML(ArchivoTemplate) <= 0) {
        return {.ok = false, .wrote = false, .failure = kArchivoNoEncontrado()};
    }
    // A package without parameters lets the window close, although the document still names the
    // earlier package.
    if (ArregloValores.isEmpty()) {
        return {.ok = true, .wrote = false, .failure = {}};
    }
    // Read again from the file, so the stored name is the descriptor's own and not NombreTemplate.
    const QString name = reader.ObtenerNombreTemplate();
    if (name.isEmpty()) {
        return {};
    }
    try {
        Savepoint change(db_);
        Encuestas encuestas(db_);
        // The old rows have to go before the new ones are inserted. Only a negative result is a
        // failure, so 0 passes, and returning before Release brings the deleted rows back.
        if (encuestas.BorrarHTMLTemplate() < 0 ||
            encuestas.InsertarHTMLTemplate(name, ArregloNombre, ArregloValores, ArregloTipo,
                                           ArregloPrivados) < 0) {
            return {.ok = false, .wrote = false, .failure = kErrorGuardarTemplate()};
        }
        change.Release();
    } catch (const DBStructureException& failure) {
        return {.ok = false,
                .wrote = false,
                .failure = StorageFault::TextoO(
                    failure, kErrorGuardarTemplate() + QLatin1Char('\n') + failure.DatabaseMessage())};
    }
    // Reached only after the release, so a failed store announces no change.
    DocumentChange::Announce(db_, DocumentChange::Changed, DocumentChange::Element::Settings);
    return {.ok = true, .wrote = true, .failure = {}};
}

// Reads the package file on each call and leaves the chosen package and its lists alone.
QImage TemplateChooser::Preview(int row) const {
    if (row < 0 || row >= packages_.size()) {
        return {};
    }
    clsHTMLTemplatesXML reader;
    return reader.CargarXML(packages_.at(row).file) > 0 ? reader.ObtenerPreview() : QImage();
}

QString TemplateChooser::kTituloHTMLTemplates() {
    return LocalText("winTiposTemplates.kTituloHTMLTemplates", "HTML Template Settings");
}
QString TemplateChooser::kpbCustomize() {
    return LocalText("winTiposTemplates.kpbCustomize", "Customize...");
}
QString TemplateChooser::kArchivoNoEncontrado() {
    return LocalText("winTiposTemplates.kArchivoNoEncontrado", "Error: File not found");
}
// The %1 is replaced by the package name in CargarDatosTemplateBD, so a translation has to keep
// it.
QString TemplateChooser::kTemplateNoInstalado() {
    return LocalText("winTiposTemplates.kTemplateNoInstalado",
                     "The HTML template \"%1\" of this survey is not installed on this computer. The survey "
                     "keeps its settings until you choose another template and press OK.");
}
QString TemplateChooser::kErrorGuardarTemplate() {
    return LocalText("winTiposTemplates.kErrorGuardarTemplate",
                     "Error: Unable to save the HTML template settings, please try again.");
}
