// winWizardClasificacion: the ranking editor, a step wizard on WizardFrame for a group of ranking
// questions (type 10): step 1 the group's name and styled title, step 2 the items to rank (one
// member question each), step 3 the ranks 1 to the number of items with the points each rank
// carries, shown and never typed, step 4 the required value's message. It adds a group to the
// window's current page, or changes the group of the selected question (editing, filled by the
// launcher). It writes through PreguntaGrupoDraft as the matrix editor does; the items list is run
// by AnswerListController, which refuses any change of the items (buttons, Ctrl+Backspace, drops)
// in a locked survey or while a condition, a cross-tabulation or a filter uses the group.
#pragma once

#include "design/PreguntaGrupoDraft.h"
#include "design/widgets/WizardFrame.h"

class AnswerListController;
class ConstantsListbox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTreeWidget;
class ccStyle;
class clsSuperStaticText;

class winWizardClasificacion final : public WizardFrame {
    Q_OBJECT

  public:
    winWizardClasificacion(winPrincipal& target, bool editando, bool conRegla, bool conCruzada,
                           bool conFiltro);

    QStringList NombresPasos() const override;
    QWidget* ControlDeNombre(const QString& nombre, int& paso) override;

    // What the controls hold now; the scale is the ranks of the items with their points.
    GrupoDraft Draft() const;

    // The display order of the group's first item when editing began (set by the launcher).
    int OrdenMinimo = 0;
    // The points of the ranks, rank 1 first (filled by the launcher; resized to the items whenever
    // the Values step is entered).
    QList<int> ArregloPuntaje;

    QLineEdit* efNombre() const { return efNombre_; }
    ccStyle* MyccStyle() const { return MyccStyle_; }
    ConstantsListbox* lbPregunta() const { return lbPregunta_; }
    QTreeWidget* lbRespuesta() const { return lbRespuesta_; }
    AnswerListController* Filas() const { return filas_; }
    QCheckBox* chkRequerido() const { return chkRequerido_; }
    QComboBox* pmValidaciones() const { return pmValidaciones_; }
    QLineEdit* efMensajeValidacion() const { return efMensajeValidacion_; }

  protected:
    QString ClaveInicio() const override;
    QString TituloIntroduccion() const override;
    QString ComprobarEntrada(int paso) override;
    void PasoMostrado(int paso) override;
    void Finalizar() override;

  private:
    void CrearPaso1(QWidget* page);
    void CrearPaso2(QWidget* page);
    void CrearPaso3(QWidget* page);
    void CrearPaso4(QWidget* page);
    void InicializarValidaciones();
    void chkRequerido_Action();
    void LlenarRangos();

    QLineEdit* efNombre_ = nullptr;
    ccStyle* MyccStyle_ = nullptr;
    ConstantsListbox* lbPregunta_ = nullptr;
    QTreeWidget* lbRespuesta_ = nullptr;
    AnswerListController* filas_ = nullptr;
    QCheckBox* chkRequerido_ = nullptr;
    clsSuperStaticText* StaticText8_ = nullptr;
    clsSuperStaticText* stTipoValidacion_ = nullptr;
    QComboBox* pmValidaciones_ = nullptr;
    clsSuperStaticText* stMensajeValidacion_ = nullptr;
    QLineEdit* efMensajeValidacion_ = nullptr;
};
