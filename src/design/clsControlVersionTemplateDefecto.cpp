/*
 * Gives a survey without template rows the name and options of the default package. The package
 * file is seen to first, then the survey is asked for existing rows, and only then is the package
 * loaded and its options gathered kind by kind. Four parallel member lists carry them to a single
 * insert, where one index means the same option in each list.
 */
#include "design/clsControlVersionTemplateDefecto.h"

#include <QDir>

#include "common/platform/PlatformServices.h"
#include "common/text/ColorHelpers.h"
#include "common/text/DesignFileNames.h"
#include "design/DefaultTemplatePackage.h"
#include "design/clsHTMLTemplatesXML.h"
#include "document/Encuestas.h"

namespace {

// Text and colour defaults arrive as strings; they are wrapped so that they can go through the
// same list as the file values.
QVariantList AsValues(const QStringList& texts) {
    QVariantList values;
    for (const QString& text : texts) {
        values.append(text);
    }
    return values;
}

}  // namespace

QString clsControlVersionTemplateDefecto::DefaultPackageFile() {
    return QDir(Platform::Paths().UserHtmlTemplatesFolder())
        .filePath(ModConstantesNombreArchivoDiseno::kArchivoPlantillaHTMLDefecto());
}

int clsControlVersionTemplateDefecto::InsertarTemplateHTMLDefecto() {
    // A failure leaves the package missing, which the load below reports as an empty name.
    DefaultTemplatePackage::VerificarExistenciaTemplatesHTML();
    Encuestas survey(DBLite);
    Diccionario rows;
    // The rows themselves are not used: the answer 1 alone decides, and it is passed on as
    // success.
    if (survey.ObtenerParametrosHTMLTemplate(&rows) == 1) {
        return 1;
    }
    clsHTMLTemplatesXML package;
    // The name is asked for only after a successful load; otherwise it stays empty, which the
    // insert refuses with -1.
    const QString name =
        package.CargarXML(DefaultPackageFile()) == 1 ? package.ObtenerNombreTemplate() : QString();

    QStringList names, tags, captions, texts, types;
    QVariantList values;
    QList<bool> privates;
    package.ObtenerDatosTextField(names, tags, texts, privates);
    // The local lists are used again by the next read, so each kind is copied into the members
    // before it.
    AgregarDatosArreglos(QStringLiteral("textfield"), names, AsValues(texts), privates);
    package.ObtenerDatosFileSelect(names, tags, captions, values, privates, types);
    AgregarDatosArreglos(QStringLiteral("fileselect"), names, values, privates);
    package.ObtenerDatosColorPicker(names, tags, captions, texts, privates);
    AgregarDatosArreglos(QStringLiteral("colorpicker"), names, AsValues(texts), privates);

    return survey.InsertarHTMLTemplate(name, ArregloNombre, ArregloValores, ArregloTipo, ArregloPrivados);
}

void clsControlVersionTemplateDefecto::AgregarDatosArreglos(const QString& kind, const QStringList& names,
                                                            const QVariantList& values,
                                                            const QList<bool>& privates) {
    // The names set the count. With three names and two values the third option gets an invalid
    // QVariant, and a missing private flag reads as false.
    for (qsizetype i = 0; i < names.size(); ++i) {
        ArregloTipo.append(kind);
        ArregloNombre.append(names.at(i));
        // A descriptor that breaks its own rules may leave the lists out of step; a missing entry
        // reads as no value rather than past the end.
        ArregloValores.append(values.value(i));
        ArregloPrivados.append(privates.value(i));
    }
}
