/*
 * Walks folder trees for candidate files, opens each one and collects those that pass the checks
 * under their template name. BusquedaXML clears the results and the visited set, Busqueda
 * recurses, and BuscarXMLBueno tests one file and adds it. The last two write to the members that
 * BusquedaXML has reset, so they depend on being called through it. A file that fails a check is
 * dropped by an early return and the walk goes on.
 */
#include "design/BusquedaTemplatesXML.h"

#include <QDir>
#include <QFileInfo>

#include "common/platform/PlatformServices.h"
#include "common/sql/Database.h"
#include "design/TemplatePackageFile.h"

namespace {

int IndexOf(const QList<TemplatePackageFiles::Entry>& entries, const QString& name) {
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).name.compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

bool HasContent(Database* package, const QString& key) {
    // A row that exists but holds no bytes counts as absent, so a package with an empty preview is
    // refused.
    const std::optional<QByteArray> stored = TemplatePackageFile::StoredValue(package, key);
    return stored && !stored->isEmpty();
}

}  // namespace

bool TemplatePackageFiles::Contains(const QString& name) const {
    return IndexOf(entries_, name) >= 0;
}

QString TemplatePackageFiles::File(const QString& name) const {
    const int index = IndexOf(entries_, name);
    return index >= 0 ? entries_.at(index).file : QString();
}

bool TemplatePackageFiles::Add(const QString& name, const QString& file) {
    if (Contains(name)) {
        return false;
    }
    entries_.append({name, file});
    return true;
}

std::optional<TemplatePackageFiles> BusquedaTemplatesXML::BusquedaXML(const QString& folder) {
    return BusquedaXML(QStringList{folder});
}

std::optional<TemplatePackageFiles> BusquedaTemplatesXML::BusquedaXML(const QStringList& folders) {
    ArchivosXMLTemplate = TemplatePackageFiles();
    searched_.clear();
    bool anyFolder = false;
    for (const QString& folder : folders) {
        // A missing folder is skipped, so one existing folder is enough for a result; that result
        // may be empty, which differs from nullopt.
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            continue;
        }
        anyFolder = true;
        Busqueda(folder);
    }
    if (!anyFolder) {
        return std::nullopt;
    }
    return ArchivosXMLTemplate;
}

QStringList BusquedaTemplatesXML::TemplateFolders() {
    return {Platform::Paths().HtmlTemplatesFolder(), Platform::Paths().UserHtmlTemplatesFolder()};
}

void BusquedaTemplatesXML::Busqueda(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (searched_.contains(canonical)) {
        return;
    }
    // Recorded before the descent, so a link that leads back here finds the path and returns
    // instead of recursing without end.
    searched_.insert(canonical);
    // Depth first: a sub-folder is searched whole before the next entry of this one.
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        // Folders are tested first, so one named "x.pht" is searched and not opened as a package.
        if (entry.isDir()) {
            Busqueda(entry.filePath());
        } else if (entry.fileName().contains(QLatin1String(".pht"), Qt::CaseInsensitive)) {
            BuscarXMLBueno(entry.filePath());
        }
    }
}

void BusquedaTemplatesXML::BuscarXMLBueno(const QString& file) {
    const std::unique_ptr<Database> package = TemplatePackageFile::Open(file);
    if (!package) {
        return;
    }
    const std::optional<QByteArray> xml =
        TemplatePackageFile::Content(package.get(), QStringLiteral("templatexml"));
    if (!xml) {
        return;
    }
    const std::optional<QDomDocument> descriptor = TemplatePackageFile::Descriptor(*xml);
    if (!descriptor) {
        return;
    }
    const QDomNodeList names = descriptor->elementsByTagName(QStringLiteral("nametemplate"));
    if (names.isEmpty()) {
        return;
    }
    // With several nametemplate elements the last one gives the name, but a single empty one
    // refuses the package.
    QString name;
    for (int i = 0; i < names.size(); ++i) {
        name = TemplatePackageFile::Text(names.at(i).toElement());
        if (name.isEmpty()) {
            return;
        }
    }
    for (const char* row : {"templatehtml", "thumbnail", "preview"}) {
        if (!HasContent(package.get(), QLatin1String(row))) {
            return;
        }
    }
    const QDomNodeList fileOptions = descriptor->elementsByTagName(QStringLiteral("fileselect"));
    // Only direct name children of a fileselect are read; one without a stored, non-empty row
    // refuses the whole package.
    for (int i = 0; i < fileOptions.size(); ++i) {
        for (QDomElement option = fileOptions.at(i).firstChildElement(QStringLiteral("name"));
             !option.isNull(); option = option.nextSiblingElement(QStringLiteral("name"))) {
            if (!HasContent(package.get(), TemplatePackageFile::Text(option))) {
                return;
            }
        }
    }
    ArchivosXMLTemplate.Add(name, file);
}
