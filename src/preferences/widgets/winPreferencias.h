// winPreferencias: the Preferences window, one modal window with a list of seven pages at its left
// (General, Updates, Fonts, HTML, Chart, Details, Toolbar). It reads every value into a working
// copy (PreferencesDraft) when it opens; the pages change only that copy; OK checks the font
// families, writes the copy back into the preferences in force and has the application apply it
// (number format, survey windows); Cancel and the close box drop it. The Toolbar page acts at
// once instead: its hide box and Customize store the main toolbar and change it in every survey
// window, and Cancel does not undo them. "Check Now" on the Updates page asks the maker's update
// address through the installed services, which show the answer over the window.
//
// The window is opened by Mostrar (Edit > Preferences and the main toolbar's Preferences button):
// at most one exists, and it is freed when it closes. Tests may also make one, show it without a
// modal loop and press its controls.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include "preferences/PreferencesDraft.h"

class ColourSwatch;
class ConstantsListbox;
class ListboxBase;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

class winPreferencias final : public QDialog {
    Q_OBJECT

  public:
    explicit winPreferencias(QWidget* parent = nullptr);
    ~winPreferencias() override;

    // The Preferences window, modal over the parent, until it is closed; when one is open already
    // it is brought to the front instead.
    static void Mostrar(QWidget* parent);
    // The open Preferences window, or null.
    static winPreferencias* Abierta();

    // The working copy as the window holds it now; the families as the Fonts page lists them.
    PreferencesDraft Borrador() const;

    // The pages, in list order.
    enum Pagina {
        kPaginaGeneral,
        kPaginaActualizaciones,
        kPaginaFuentes,
        kPaginaHTML,
        kPaginaGrafico,
        kPaginaDetalles,
        kPaginaToolbar,
        kPaginas
    };

    QListWidget* lbPreferencias() const { return lbPreferencias_; }
    QStackedWidget* ppPreferencias() const { return ppPreferencias_; }
    QLabel* stPreferencia() const { return stPreferencia_; }
    QPushButton* pbAceptar() const { return pbAceptar_; }
    QPushButton* pbCancelar() const { return pbCancelar_; }
    QCheckBox* cbMostrarTips() const { return cbMostrarTips_; }
    QCheckBox* cbGuardarScriptAutomatico() const { return cbGuardarScriptAutomatico_; }
    QCheckBox* chkActualizarVersionAutomatico() const { return chkActualizarVersionAutomatico_; }
    QPushButton* pbActualizarAhora() const { return pbActualizarAhora_; }
    QLabel* stURL() const { return stURL_; }
    ConstantsListbox* lbFamilia() const { return lbFamilia_; }
    QComboBox* pmFamilia() const { return pmFamilia_; }
    QComboBox* pmTamanoFuente() const { return pmTamanoFuente_; }
    ColourSwatch* cvColorPagina() const { return swatches_.at(0); }
    ColourSwatch* cvColorPregunta() const { return swatches_.at(1); }
    ColourSwatch* cvColorRespuesta() const { return swatches_.at(2); }
    ColourSwatch* cvColorGrafico() const { return swatches_.at(3); }
    ColourSwatch* cvColorFondoInicio() const { return swatches_.at(4); }
    ColourSwatch* cvColorFondoFin() const { return swatches_.at(5); }
    ColourSwatch* cvColorMarco() const { return swatches_.at(6); }
    ColourSwatch* cvDefecto(int index) const { return cvDefecto_.value(index); }
    QPushButton* pbRestaurar() const { return pbRestaurar_; }
    QComboBox* pmTipoGrafico() const { return pmTipoGrafico_; }
    QComboBox* pmDecimales() const { return pmDecimales_; }
    QCheckBox* chkSkipped() const { return chkSkipped_; }
    ListboxBase* lbDetalles() const { return lbDetalles_; }
    QCheckBox* cbOcultarPrincipal() const { return cbOcultarPrincipal_; }
    QPushButton* pbEditarPrincipal() const { return pbEditarPrincipal_; }

    // OK: the family check (its message shown, the window left open), then every value stored and
    // applied, and the window closed.
    void pbAceptar_Action();
    void pbCancelar_Action();

    static QString kPreferencias();
    static QString kGenerales();
    static QString kActualizaciones();
    static QString kFamiliaFuentes();
    static QString kHTML();
    static QString kGraficos();
    static QString kDetalles();
    // The name of the Toolbar page, the same in every language.
    static QString kToolbar();
    static QString kstTexto1();
    static QString kstTexto2();

  private:
    void CreateControls();
    void CrearGeneral(QWidget* page);
    void CrearActualizaciones(QWidget* page);
    void CrearFuentes(QWidget* page);
    void CrearHTML(QWidget* page);
    void CrearGrafico(QWidget* page);
    void CrearDetalles(QWidget* page);
    void CrearToolbar(QWidget* page);
    ColourSwatch* Swatch(QColor PreferencesDraft::*colour, QWidget* page, const QRect& place);
    void Event_Open();

    // Page list and pages.
    void SeleccionarLista();
    void LlenarFamilias();
    QStringList FamiliasDeLista() const;
    // Toolbar page.
    void cbOcultarPrincipal_Action(bool ticked);
    void AbrirConfigurarToolbar(const QString& barName);
    // Palette swatch i was clicked.
    void cvDefecto_MouseDown(int index);

    PreferencesDraft draft_;
    bool cargandoDatosListo_ = false;

    QListWidget* lbPreferencias_ = nullptr;
    QStackedWidget* ppPreferencias_ = nullptr;
    QLabel* stPreferencia_ = nullptr;
    QPushButton* pbCancelar_ = nullptr;
    QPushButton* pbAceptar_ = nullptr;
    QCheckBox* cbMostrarTips_ = nullptr;
    QCheckBox* cbGuardarScriptAutomatico_ = nullptr;
    QCheckBox* chkActualizarVersionAutomatico_ = nullptr;
    QPushButton* pbActualizarAhora_ = nullptr;
    QLabel* stURL_ = nullptr;
    ConstantsListbox* lbFamilia_ = nullptr;
    QComboBox* pmFamilia_ = nullptr;
    QComboBox* pmTamanoFuente_ = nullptr;
    QList<ColourSwatch*> swatches_;
    QList<ColourSwatch*> cvDefecto_;
    QPushButton* pbRestaurar_ = nullptr;
    QComboBox* pmTipoGrafico_ = nullptr;
    QComboBox* pmDecimales_ = nullptr;
    QCheckBox* chkSkipped_ = nullptr;
    QLabel* stDetalles_ = nullptr;
    ListboxBase* lbDetalles_ = nullptr;
    QCheckBox* cbOcultarPrincipal_ = nullptr;
    QPushButton* pbEditarPrincipal_ = nullptr;

    static QPointer<winPreferencias> abierta_;
};
