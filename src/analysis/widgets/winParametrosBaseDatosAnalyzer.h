// winParametrosBaseDatosAnalyzer: the Update Database window of one survey window. It edits the
// survey script's address, the web server's login and the encoding of the results (the one row
// of bdddhttp), stores them on OK (after asking about an address that came with the file,
// DownloadAddressCheck) and then runs the results download (GetFileJob) with its
// step, its progress and Cancel. The run's end refreshes the Analysis section; a completed run
// closes the window, as does Cancel pressed while the run loads the replies; any other end leaves it
// open with the run's message.
//
// Opened with the results to be deleted first (the discard window's "OK/Update Database"), the
// deletion stays inside a savepoint until the run has brought the server's results in: a run
// that fails, is cancelled or is cut short by closing the window puts the old results back
// (DownloadWrites, which the window holds while the run goes on and whose outcomes it shows).
//
// Closing the window while its run goes on stops the run first; nothing of the run outlives it.
// Being modal, it blocks the survey window's menu bar: it carries the program's Edit menu itself.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <memory>

#include "analysis/AnalysisFields.h"
#include "analysis/GetFileJob.h"
#include "common/platform/Job.h"

class Database;
class MenuBarSistema;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class DownloadWrites;
class SectionHost;

class winParametrosBaseDatosAnalyzer final : public QDialog {
    Q_OBJECT

  public:
    explicit winParametrosBaseDatosAnalyzer(SectionHost& target, bool borrarAntes = false);
    ~winParametrosBaseDatosAnalyzer() override;

    // Analysis > Database > Update and the toolbar's button: refused with a message while the
    // survey's database settings of the Design section are missing; otherwise the window, shown
    // modal to the application without waiting for it and deleted when it closes. A field of the
    // download settings and a text select the text's first occurrence in that field (a search
    // hit). borrarAntes: the discard window's "OK/Update Database".
    static winParametrosBaseDatosAnalyzer* MenuActualizarData(SectionHost& target,
                                                              AnalysisField field = AnalysisField::None,
                                                              const QString& text = {},
                                                              bool borrarAntes = false);
    // True when the survey's server database kind has been chosen in the Design section.
    static bool TieneConexionOriginal(SectionHost& target);
    // Whether the window offers the invitations' address instead of the stored results address:
    // the author entered or confirmed the invitations' address for this survey's key and not the
    // results address (one that came with the file from the survey it was copied from), or the
    // invitations' address took the survey's key and the results address never did.
    static bool OfrecerDireccionInvitaciones(Database* db);

    void pbAceptar_Action();
    // While the run goes on: tells it to stop (its message follows); otherwise closes.
    void pbCancelar_Action();
    void EnableWhenDownloading(bool downloading);
    bool Downloading() const { return bStartUpdate_; }
    // The run under way (none when idle).
    GetFileJob* TargetJob() const { return run_; }
    // How the last run ended (status 0 before the first).
    const Outcome& UltimoResultado() const { return last_; }

    QLineEdit* efURLHTTP() const { return efURLHTTP_; }
    QLineEdit* efUserHTTP() const { return efUserHTTP_; }
    QLineEdit* efPassHTTP() const { return efPassHTTP_; }
    QComboBox* pmTipoEncoding() const { return pmTipoEncoding_; }
    QLabel* stNombreProceso() const { return stNombreProceso_; }
    QProgressBar* pbProgreso() const { return pbProgreso_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }

    static QString kTitulodataBase();
    static QString kURL();
    static QString kstUsuarioDataBase();
    static QString kstClaveDataBase();
    static QString kErrorNecesitaCrearConexionOriginal();

  public slots:
    void reject() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void CargarTipoEncoding();
    int BuscarIndiceTipoEncoding(int endid) const;
    void pmTipoEncoding_Change();
    void Terminado(const Outcome& result);
    // The Edit menu while the window is in front: Select All for its three fields, nothing that
    // acts on another window.
    void HabilitarMenuEditar(MenuBarSistema& menus) const;
    // Stops a run under way at once, without its message.
    void Detener();

    SectionHost& target_;
    const bool borrarAntes_;
    QLineEdit* efURLHTTP_ = nullptr;
    QLineEdit* efUserHTTP_ = nullptr;
    QLineEdit* efPassHTTP_ = nullptr;
    QComboBox* pmTipoEncoding_ = nullptr;
    QLabel* stNombreProceso_ = nullptr;
    QProgressBar* pbProgreso_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
    QPointer<GetFileJob> run_;
    // What the run under way writes beside it (the old results' deletion, its end).
    std::unique_ptr<DownloadWrites> escrituras_;
    // The settings as the window opened with them, and the encoding row then selected.
    QStringList abiertos_;
    int encodingAbierto_ = -1;
    // The fields were filled from the invitations' settings, not from the download's own.
    bool invitacionesOfrecidas_ = false;
    bool bStartUpdate_ = false;
    bool closing_ = false;
    // Cancel came while the run loaded the replies: its end closes the window.
    bool cerrarAlCancelar_ = false;
    Outcome last_;
};
