// PasosPregunta: the steps and controls the question editors share, built once. Each builds its
// controls on a step page at the positions its editor gives, with the object names that the
// launchers, the search and the tests know, and in the order that makes the editor's tab order:
// the name with the styled text (step 1 of every editor), the answer's position beside or below
// the question, the text box's size, the required flag with the validation kind and its message
// (the last step of every editor). The words are the
// editor's own (each editor has its localised texts); the behaviour that differs between editors
// is said by the editor when it builds the step.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <type_traits>

#include "design/EditorFields.h"
#include "design/PasoComun.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QWidget;
class ccStyle;
class clsSuperStaticText;

namespace PasosPregunta {

// The height of a row of the steps' fields.
constexpr int kFila = 24;

// A right-aligned label, a line field, a popup and a check box, named and placed.
clsSuperStaticText* Etiqueta(const QString& text, QWidget* parent, int x, int y, int width, const char* name);
QLineEdit* Campo(QWidget* parent, int x, int y, int width, const char* name);
QComboBox* Popup(QWidget* parent, int x, int y, int width, const char* name);
QCheckBox* Casilla(const QString& text, QWidget* parent, int x, int y, int width, const char* name);
// The field takes digits and the editing keys only; any other key is dropped with a beep.
void SoloDigitos(QLineEdit* field);
// The tag of the popup's chosen row; -1 when none is chosen.
int EtiquetaFila(const QComboBox* popup);

// The control that shows a search hit's field, with the step that holds it.
struct CampoEnPaso {
    DesignField campo;
    int paso;
    QWidget* control;
};
// The field's control and its step; null (step 0) for a field none of them shows.
QWidget* ControlDe(DesignField campo, int& paso, std::initializer_list<CampoEnPaso> controles);

// Step 1: "Name:" with efNombre, then the styled text MyccStyle (its Score button hidden).
struct PasoNombreEstilo {
    struct Textos {
        QString nombre;
        QString ayudaNombre;
        // The style box's caption: "Question", or "Title" for a group.
        QString titulo;
    };
    struct Disposicion {
        int anchoEtiqueta;
        int xCampo;
        int y;
        QRect estilo;
    };
    void Crear(QWidget* page, const Textos& textos, const Disposicion& disposicion);
    // The element's name, its text and the text's style, as a launcher fills them.
    void Mostrar(const QString& nombre, const QString& texto, const QString& estilo) const;
    // What the controls hold: the name, the plain text and its style string.
    void Leer(QString& nombre, QString& texto, QString& estilo) const;

    QLineEdit* efNombre = nullptr;
    ccStyle* MyccStyle = nullptr;
};

// The answer's position (GroupBox1): below the question (chosen at first) or next to it.
struct PosicionRespuesta {
    struct Textos {
        QString titulo;
        QString arriba;
        QString lado;
    };
    void Crear(QWidget* page, const Textos& textos, const QRect& grupo, const QRect& arriba,
               const QRect& lado);
    // The stored orientation shown: 1 below, anything else next to the question.
    void Mostrar(int orientacion) const;
    bool Abajo() const;

    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* rbOrientacionArriba = nullptr;
    QRadioButton* rbOrientacionLado = nullptr;
};

// The size of a text box: lines (efFila, two digits, 1 at first) and characters per line
// (efColumna, three digits, 12 at first), digits only, their labels left of them.
struct TamanoTexto {
    struct Textos {
        QString lineas;
        QString caracteres;
    };
    struct Disposicion {
        int xEtiqueta;
        int xCampo;
        int yLineas;
        int yCaracteres;
        const char* nombreLineas;
        const char* nombreCaracteres;
    };
    void Crear(QWidget* parent, const Textos& textos, const Disposicion& disposicion);
    // The labels and fields, top to bottom.
    QList<QWidget*> Controles() const;

    clsSuperStaticText* stFila = nullptr;
    QLineEdit* efFila = nullptr;
    clsSuperStaticText* stColumna = nullptr;
    QLineEdit* efColumna = nullptr;
};

// The last step: "Validation:" with chkRequerido, the kind pmValidaciones and the message
// efMensajeValidacion, with their labels; the kind and the message open only with the flag.
class PasoValidacion {
  public:
    struct Textos {
        QString validacion;
        QString tipo;
        QString mensaje;
    };
    struct Disposicion {
        // The widths of the "Validation:" label and of the other two labels.
        int anchoValidacion;
        int anchoEtiqueta;
        // Where the fields stand, and the width of the popup and the message field.
        int xCampo;
        int anchoCampo;
        // The three rows.
        int filas[3];
    };
    // What the flag of a linked question, which the user cannot change, does to the message: opens
    // the field when set (SeAbre), opens the field and its label when set and closes the label
    // when cleared (ConEtiqueta), or opens and closes both with it (SigueMarca).
    enum class AlVincular { SeAbre, ConEtiqueta, SigueMarca };
    struct Comportamiento {
        AlVincular alVincular = AlVincular::SeAbre;
        // Clearing the flag chooses the first kind again.
        bool volverAlPrimerTipo = false;
    };

    // Builds the controls, the kind and the message closed.
    void Crear(QWidget* page, const Textos& textos, const Disposicion& disposicion,
               const Comportamiento& comportamiento);
    // The stored flag and its message, as a launcher fills them.
    void Mostrar(bool requerido, const QString& mensaje) const;
    // The kinds offered: the list emptied and filled (quietly: without telling the popup's
    // handlers), with no row chosen when `ninguno`.
    void PonerTipos(const QList<TipoValidacion>& tipos, bool ninguno, bool callado = false) const;
    void ElegirPrimerTipo() const;
    // The kinds offered with the question's stored one chosen when editing (the first when the
    // list lacks it, none when the question has no validation row), the first when adding. The
    // stored row, for the editor's range; code -1 when adding or when there is none.
    ValidacionGuardada ElegirTipoGuardado(const QList<TipoValidacion>& tipos, Database* db, int preid,
                                          bool editando) const;
    // The flag changed: the dependent controls (the kind, the message, the range given by the
    // editor) open or close with it; for a linked question as Comportamiento says.
    void RequeridoCambiado(bool vinculada) const;
    // The label and the flag of a linked question stay as stored.
    void BloquearRequerido() const;
    // What the controls hold, into an editor's draft: the required flag and the message (into a
    // one-question draft's row), the kind and whether its popup is enabled.
    template <class Draft>
    void Leer(Draft& draft) const {
        if constexpr (std::is_base_of_v<BorradorPregunta, Draft>) {
            draft.registro.obligatorio = Requerido();
            draft.registro.mensajeValidacion = Mensaje();
        } else {
            draft.requerido = Requerido();
            draft.mensajeValidacion = Mensaje();
        }
        draft.validacion = Tipo();
        draft.validacionActiva = TipoActivo();
    }

    clsSuperStaticText* StaticText8 = nullptr;
    QCheckBox* chkRequerido = nullptr;
    clsSuperStaticText* stTipoValidacion = nullptr;
    QComboBox* pmValidaciones = nullptr;
    clsSuperStaticText* stMensajeValidacion = nullptr;
    QLineEdit* efMensajeValidacion = nullptr;
    // The range's controls that open with the flag (the editor's own, made after the step).
    QList<QWidget*> rango;

  private:
    bool Requerido() const;
    QString Mensaje() const;
    int Tipo() const;
    bool TipoActivo() const;

    Comportamiento comportamiento_;
};

}  // namespace PasosPregunta
