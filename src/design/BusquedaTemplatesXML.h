// BusquedaTemplatesXML: finds the valid HTML template packages in the templates folders. A file is
// a candidate when its name contains ".pht" (any letter case) anywhere, in any sub-folder; it is
// offered when it opens as a package with a descriptor naming the template, the page, preview and
// thumbnail rows, and a row for every file option. Damaged and foreign files are left out
// silently; of two packages whose names differ at most in letter case the first one met wins.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

// The packages found: template name to package file, in the order they were met. Names compare
// without regard to letter case.
class TemplatePackageFiles {
  public:
    struct Entry {
        QString name;
        QString file;
    };

    bool Contains(const QString& name) const;
    // The file of the package of that name; empty when there is none.
    QString File(const QString& name) const;
    const QList<Entry>& Entries() const { return entries_; }
    bool IsEmpty() const { return entries_.isEmpty(); }
    // Adds the entry unless its name is taken; false then.
    bool Add(const QString& name, const QString& file);

  private:
    QList<Entry> entries_;
};

class BusquedaTemplatesXML {
  public:
    // Searches the folder tree; nullopt when the folder is not given or does not exist.
    std::optional<TemplatePackageFiles> BusquedaXML(const QString& folder);
    // Searches each folder in turn into one result (the shipped packages before the user's);
    // nullopt when none of them exists.
    std::optional<TemplatePackageFiles> BusquedaXML(const QStringList& folders);

    // The folders the program searches: the shipped templates folder, then the user's.
    static QStringList TemplateFolders();

  private:
    void Busqueda(const QString& folder);
    void BuscarXMLBueno(const QString& file);

    TemplatePackageFiles ArchivosXMLTemplate;
    // Folders already searched (canonical paths), so that a link back up the tree ends.
    QSet<QString> searched_;
};
