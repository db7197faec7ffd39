// TemplateChooser: what the "HTML Template Settings" window and its options editor work on, apart
// from the windows: the valid template packages installed here, the package the survey names, the
// chosen package's parameters in six parallel lists (text fields, then file selects, then colour
// pickers, each in the descriptor's order) and the storing of the choice with every value into the
// document's template rows. The windows only show these and pass the user's choices in.
//
// A survey may name a package that is not installed on this computer: its rows are kept, the
// window tells so, and they are replaced only when another package is stored.
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "design/BusquedaTemplatesXML.h"

class Database;

class TemplateChooser {
  public:
    struct Package {
        QString name;
        QString description;
        QString file;
        QImage thumbnail;
    };

    // What GuardarDatos did.
    struct Stored {
        // The calling window may close.
        bool ok = false;
        // The document's template rows were replaced: the document is modified.
        bool wrote = false;
        // Why the rows could not be written; empty otherwise.
        QString failure;
    };

    explicit TemplateChooser(Database* db) : db_(db) {}

    // Finds the packages in the folders (the shipped ones and the user's by default, the default
    // package made sure of first) and loads the survey's stored choice. Returns what the window
    // tells as it opens: the folder message, or the notice of a package not installed here.
    QString Abrir(const QStringList& folders = {});

    const QList<Package>& Paquetes() const { return packages_; }
    // OK stays off for the window's life when no package can be offered.
    bool AceptarActivo() const { return acceptEnabled_; }
    bool PersonalizarActivo() const { return customizeEnabled_; }
    void SetPersonalizarActivo(bool enabled) { customizeEnabled_ = enabled; }
    // The row of the package the survey names; -1 when none is listed.
    int FilaGuardada() const { return storedRow_; }

    // Choosing a row (a click, an arrow key): that package with its defaults, or, for the package
    // the survey named at the opening, with the values the survey stores. False, nothing changed,
    // for a row out of range or a package that no longer opens.
    bool CargarDatosArreglos(int row);
    // Stores the chosen package and every value into the document, in the document's open
    // transaction, all or nothing. Nothing is written without a package, for a package without
    // parameters (the survey keeps its rows) or one without a name.
    Stored GuardarDatos();
    // The preview picture of the row's package; a null picture when it has none.
    QImage Preview(int row) const;

    QStringList ArregloCaptions;
    QStringList ArregloNombre;
    QStringList ArregloTags;
    QStringList ArregloTipo;
    QVariantList ArregloValores;
    QList<bool> ArregloPrivados;
    QString NombreTemplate;
    // The chosen package's file; empty until a package is chosen.
    QString ArchivoTemplate;

    static QString kTituloHTMLTemplates();
    static QString kpbCustomize();
    static QString kArchivoNoEncontrado();
    static QString kTemplateNoInstalado();
    static QString kErrorGuardarTemplate();

  private:
    // Loads the survey's stored choice; the notice when its package is not installed here.
    QString CargarDatosTemplateBD();
    // Appends the package's parameters with their defaults; false when it does not open.
    bool LeerParametros(const QString& file);
    void VaciarListas();

    Database* db_;
    TemplatePackageFiles found_;
    QList<Package> packages_;
    QString original_;
    int storedRow_ = -1;
    bool acceptEnabled_ = true;
    bool customizeEnabled_ = false;
};
