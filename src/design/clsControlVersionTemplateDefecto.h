// clsControlVersionTemplateDefecto: gives a new empty survey document the default HTML template
// package: its name in the "template" row and one row per option with the option's default (file
// options without a value, meaning the package's own file). A survey that already holds any
// template row is left as it is. One object serves one call on the caller's connection.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Database;

class clsControlVersionTemplateDefecto {
  public:
    explicit clsControlVersionTemplateDefecto(Database* db) : DBLite(db) {}

    // 1 when the survey already had template rows or the default template was stored; otherwise
    // the refusal of Encuestas::InsertarHTMLTemplate: -1 when the default package cannot be read
    // (its name counts as empty), -2 when it has no option. Nothing is written then.
    int InsertarTemplateHTMLDefecto();

    // The default package: the localised default file name in the user's templates folder.
    static QString DefaultPackageFile();

  private:
    void AgregarDatosArreglos(const QString& kind, const QStringList& names, const QVariantList& values,
                              const QList<bool>& privates);

    Database* DBLite;
    QStringList ArregloNombre;
    QVariantList ArregloValores;
    QStringList ArregloTipo;
    QList<bool> ArregloPrivados;
};
