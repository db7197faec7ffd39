// clsDatosPregunta: the question that the survey window's selection last loaded, with its chart
// settings, as plain fields (the one holder of its window, shared by its sections).
#pragma once

#include <QColor>
#include <QString>

#include "design/DatosTarget.h"
#include "design/StoredChartSettings.h"

class clsDatosPregunta : public StoredChartSettings {
  public:
    int PreID = 0;
    QString Nombre;
    // The text as shown: numbered ("3) ...") when the survey numbers questions and the question is
    // no matrix or ranking row.
    QString Pregunta;
    int TipID = 0;
    QString Atributo;
    bool Obligatorio = false;
    int Orden = 0;
    QColor ColorGrafico{0, 0, 0};
    int Orientacion = 0;
    QString MensajeValidacion;
    int Matid = 0;
    int AutoNumero = 0;
    QString Estilo;
    QString PreguntaSinNumero;

    void Constructor(const DatosTarget* target) { target_ = target; }
    // Replaces every field with the question's; nothing changes while a resize relayout runs. A
    // question id that names no question leaves PreID the id and every other field empty.
    void LlenarDatos(int preid);
    // Clears the question's fields; the label and value colours, the orientation, the validation
    // message and the group stay until the next load.
    void BorrarDatos();

  private:
    const DatosTarget* target_ = nullptr;
};
