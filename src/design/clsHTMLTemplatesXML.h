// clsHTMLTemplatesXML: the reader of one HTML template package (".pht"), an SQLite file whose
// table plantilla holds Base64 rows: the descriptor XML ("templatexml"), the page HTML
// ("templatehtml"), the preview and thumbnail JPEGs and the default file of each file option. It
// owns the read-only connection to the package it loaded last and that package's descriptor.
//
// A package is outside input: whatever a file holds, loading it reports a status (and why it was
// refused) and never crashes or hangs; reading its options takes time in step with their number. The option
// lists are parallel, one entry per option element of the kind in document order; a file option's value is
// its default file as the package holds it: a QImage for an option of type "image" (a null picture when the
// bytes are not a JPEG), else a QByteArray.
#pragma once

#include <QDomDocument>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

class Database;

class clsHTMLTemplatesXML {
  public:
    clsHTMLTemplatesXML();
    ~clsHTMLTemplatesXML();
    clsHTMLTemplatesXML(const clsHTMLTemplatesXML&) = delete;
    clsHTMLTemplatesXML& operator=(const clsHTMLTemplatesXML&) = delete;

    // What CargarXML answers when the package cannot be loaded.
    static constexpr int kSinArchivo = -1;   // no file given, or no such file
    static constexpr int kNoEsPaquete = -2;  // the name does not contain ".pht"
    static constexpr int kNoLegible = -3;    // not a package that can be read (see Motivo)

    // 1 loaded; -1 no file given or no such file; -2 the name does not contain ".pht" (any case);
    // -3 not an SQLite database, no readable "templatexml" row, or a descriptor that is not
    // well-formed XML.
    int CargarXML(const QString& file);
    // Why the last load gave -3, for the user; empty after any other result.
    const QString& Motivo() const { return motivo_; }

    // Each list operation empties the lists it is given first; 1, or -1 without a descriptor.
    int ObtenerDatosTextField(QStringList& names, QStringList& tags, QStringList& defaults,
                              QList<bool>& privates) const;
    int ObtenerDatosColorPicker(QStringList& names, QStringList& tags, QStringList& captions,
                                QStringList& defaults, QList<bool>& privates) const;
    int ObtenerDatosFileSelect(QStringList& names, QStringList& tags, QStringList& captions,
                               QVariantList& values, QList<bool>& privates, QStringList& types) const;
    // The same with the default file names (the texts of the default elements) as well.
    int ObtenerDatosFileSelect(QStringList& names, QStringList& tags, QStringList& captions,
                               QStringList& defaultFileNames, QVariantList& values, QList<bool>& privates,
                               QStringList& types) const;

    // Without a descriptor these four raise NilObjectException; a damaged package gives a null
    // picture or the empty text.
    QImage ObtenerPreview() const;
    QImage ObtenerThumbnail() const;
    QString ObtenerHTML() const;
    QString ObtenerNombreTemplate() const;
    // Raises RuntimeException "Fatal Error: DocumentoXML Is Nil @ ..." without a descriptor.
    QString ObtenerDescripcionTemplate() const;
    // "textfield", "colorpicker" or "fileselect" for the option of that name (any letter case);
    // empty when there is none or no descriptor.
    QString ObtenerTipoDato(const QString& name) const;

    static QString kErrorSinDescriptor();

  private:
    const QDomDocument& LoadedDescriptor(const char* operation) const;
    // The picture of the row named like its descriptor element ("preview", "thumbnail").
    QImage Picture(const QString& name, const char* operation) const;
    // The plantilla rows that the default elements of the file options name, once each.
    static QStringList DefaultFileRows(const QDomNodeList& options);
    // Fills the lists of one option kind; a null list is not asked for.
    void ReadOptions(const QString& kind, QStringList* names, QStringList* tags, QStringList* captions,
                     QStringList* defaults, QStringList* defaultFileNames, QVariantList* values,
                     QList<bool>* privates, QStringList* types) const;

    std::optional<QDomDocument> DocumentoXML;
    std::unique_ptr<Database> BaseDatos;
    QString motivo_;
};
