// AppState: what the application object holds for the whole program rather than for one window:
// the nine-digit version string, the quit flag, whether the document windows show their main
// toolbar, section toolbars and status bar, the number format of decimals in results, the folder
// in which the survey dialogs start, the folder of the last generated web survey and where crash
// reports go. One object for the whole run; windows and core code read and change it on the GUI
// thread.
#pragma once

#include <QString>
#include <QUrl>

#include "common/platform/MakerSite.h"

class clsPreferencias;

class AppState {
  public:
    static AppState& Get();

    // Copies what start-up reads from the loaded preferences: the status bar flag (the stored text
    // "True"; anything else, or nothing stored, is False), the two toolbar flags (shown when their
    // stored hidden flag is off) and the last script folder.
    void CargarDePreferencias(const clsPreferencias& preferences);
    // FormatoDecimales from the preferred number of decimals of the preferences in force.
    void AsignarFormatoDecimales();
    // "#" below one decimal, otherwise "#." and one "0" per decimal.
    static QString FormatoParaDecimales(int decimals);

    QString VersionPrograma;
    // Set by Quit until the quit ends or is cancelled; while set, a closing document window does
    // not bring the start window back.
    bool CerrarAplicacion = false;
    bool ToolBarPrincipalMostrado = false;
    bool ToolBarSecundarioMostrado = false;
    bool StatusBar = false;
    QString FormatoDecimales = QStringLiteral("#");
    // Where the Open and New survey dialogs start: the folder of the survey last opened or
    // created; empty until then.
    QString DialogoEncuestas;
    // Where the question export's and import's dialogs start: the folder of the file last chosen
    // for each in this run; empty until then.
    QString DialogoExportar;
    QString DialogoImportar;
    // The folder into which a web survey was last written; empty for none.
    QString ScriptLastFolder;
    // Where the unhandled-error window posts its report: the build's address; invalid (Report
    // switched off) when the build has none.
    QUrl DireccionReporteErrores = MakerSite::CrashReportUrl(MakerSite::CrashReportAddress());
};
