// winScript: the Script Compiler window, the gate between a designed survey and its web survey. It
// runs the survey check on the survey window's document as it opens, lists the errors and warnings
// (or the one all-clear line) and offers Save Script only when the check passed. Saving asks for
// the folder (never opening on another survey's web survey, and asking before writing over one)
// and writes the web survey there; a complete one locks the survey, which is then saved
// with the window's checked Save. "Do not show this window again" skips the window next time when
// the check passes: it then saves at once, without being shown.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <optional>

#include "webgen/CrearScript.h"

class Database;
class ListaScript;
class QCheckBox;
class QLabel;
class QPushButton;
class SectionHost;

class winScript final : public QDialog {
    Q_OBJECT

  public:
    // Runs the check for the survey window (whose survey the caller has saved); shows the window,
    // or, when the preference says so and the check passed, saves without showing it. The window
    // closes itself; the caller keeps nothing.
    static winScript* Mostrar(SectionHost& target);

    bool ResultadoCompilacion() const { return resultado_; }
    ListaScript& lbListadoErrores() const { return *lista_; }
    QPushButton& pbSaveScriptFiles() const { return *save_; }
    QPushButton& pbClose() const { return *close_; }
    QCheckBox& chkNoMostrarMas() const { return *noMostrar_; }
    // Which key the web survey names (asked when the survey may keep its key); none when the
    // author cancels.
    std::optional<CrearScript::Clave> ElegirClave(SectionHost& window);
    // Whether the web survey may go into the folder: asked when the folder holds another survey's
    // web survey (what is there said, Cancel the default); none when the author cancels.
    std::optional<CrearScript::Carpeta> ElegirCarpeta(const QString& folder);

    static QString kWinScriptTitle();
    static QString kstConstruirScript();
    static QString kpbGuardarScript();
    static QString kpbCerrarScript();
    static QString kchkNoMostrarMas();
    static QString kExitoScript();
    static QString kBotonMostrarCarpeta();
    static QString kScriptPuedeContenerErroresPorBeta();
    // The question of ElegirClave for the survey: where it collects answers and stores them, the
    // SQLite file named as the file.
    static QString PreguntaConservarClave(Database* db, const QString& survey);
    // %1 the survey's name, %2 where it collects answers, %3 its database server; for SQLite, %3
    // the file.
    static QString kPreguntaConservarClave();
    static QString kPreguntaConservarClaveSQLite();
    static QString kDireccionSinNombre();
    static QString kDosDirecciones();
    static QString kServidorSinNombre();
    static QString kpbConservarClave();
    static QString kpbClaveNueva();
    static QString kSubirClaveNueva();

  protected:
    void done(int result) override;

  private:
    explicit winScript(SectionHost& target);
    void Compilacion();
    void GuardarScript();
    // Writes the web survey into the folder; false when the window is to stay open.
    bool Escribir(const QString& folder, CrearScript::Carpeta carpeta);
    // The survey window while it lives.
    SectionHost* Target() const { return targetObject_ != nullptr ? target_ : nullptr; }
    SectionHost* target_;
    QPointer<QObject> targetObject_;
    QList<int> codigos_;
    QStringList mensajes_;
    bool resultado_ = false;
    QLabel* titulo_;
    QPushButton* save_;
    QPushButton* close_;
    ListaScript* lista_;
    QCheckBox* noMostrar_;
};
