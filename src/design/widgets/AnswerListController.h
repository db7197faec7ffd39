// AnswerListController: the editors' handlers of an editable answer list (a ConstantsListbox whose
// last row is the new-entry row). It sets the headings and widths (button column, text column and
// an optional points column that is 0 wide while the survey gives no points), and then answers the
// list's events: the plus button adds a row and opens its text for typing, the minus button
// removes its row, Ctrl+Backspace asks and removes the selected row, text and text files dropped
// from outside become rows, Tab moves through the cells being edited and a points cell takes at
// most four digits. Every change of the number or order of the rows is first put to the refusal
// check (a locked survey, then a condition, a cross-tabulation or a filter that uses the question);
// a linked question's list can neither be reordered by a drag nor sorted by a heading click, while
// its texts and points stay editable. The owner fills the list and reads it back through this.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "design/AnswerListChecks.h"
#include "design/WizardDispatch.h"

class ConstantsListbox;
class QMimeData;
class QWidget;

class AnswerListController : public QObject {
    Q_OBJECT

  public:
    struct Contexto {
        // Asked at each refusal check: the survey is locked now.
        std::function<bool()> bloqueada;
        QString mensajeBloqueo;
        ModFuncionesOV::Vinculos vinculos;
        // The title of every message box: the survey file's name.
        QString titulo;
        // The list has a points column (column 2); porPuntos shows it (60 wide, else 0).
        bool columnaPuntos = true;
        bool porPuntos = false;
        QString encabezadoTexto;
        QString encabezadoPuntos;
        // The question before Ctrl+Backspace removes a row.
        QString preguntaBorrar;
    };

    // The controller belongs to the list (Qt parent) and is gone with it.
    AnswerListController(ConstantsListbox* list, Contexto contexto);

    ConstantsListbox* Lista() const { return list_; }
    bool PorPuntos() const { return contexto_.porPuntos; }
    bool Vinculada() const { return contexto_.vinculos.Alguno(); }

    // Replaces the entries (the launcher's filling); the new-entry row stays last.
    void Llenar(const QList<AnswerListChecks::FilaRespuesta>& filas);
    // Appends one entry above the new-entry row with its cells editable; its row.
    int AgregarFila(const QString& texto, const QString& puntos = {});
    // The entries, top to bottom (every row but the new-entry row); a cell being edited counts
    // with what has been typed into it.
    QList<AnswerListChecks::FilaRespuesta> Filas() const;
    int Respuestas() const;
    // Column 1 of every row, the new-entry row last, as the list checks take them.
    QStringList Textos() const;

    // The refusal check: shows the first message that holds and answers true, or answers false.
    bool Rehusar();
    // The entries are not empty, and repeated ones are confirmed (the list check of the editors).
    bool VerificarTextos();

  private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void FilaAgregada(int row);
    bool TeclaEnCelda(int row, int column, const QString& key);
    void EditarCelda(int row, int column);
    void BorrarSeleccionada();
    void Soltado(const QMimeData* data);
    QWidget* Padre() const;

    ConstantsListbox* list_;
    Contexto contexto_;
};
