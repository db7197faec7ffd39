// modImagenes: the pictures built once at start-up and read directly by the windows, lists,
// details and exports: eleven 16 x 16 type icons of pages and questions (flattened, without
// alpha) and the six introduction pictures of the question editors in the user's language.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace modImagenes {

// Type icons, built by CrearEsquema.
extern QImage pEsqPagina;
extern QImage pEsqTexto;
extern QImage pEsqRadio;
extern QImage pEsqPopUp;
extern QImage pEsqCheck;
extern QImage pEsqLista;
extern QImage pEsqMatriz;
extern QImage pEsqPaginaFinal;
extern QImage pEsqPaginaFinalURL;
extern QImage pEsqClasificacion;
extern QImage pEsqFecha;

// Introduction pictures, set by CrearWizard: the very pictures the getters keep.
extern QImage pWizTexto;
extern QImage pWizEvaluacion;
extern QImage pWizSimple;
extern QImage pWizMultiple;
extern QImage pWizClasificacion;
extern QImage pWizFecha;

// The colour a type icon shows where its mask hides the icon.
QColor TypeIconBackground();

// "1" selects the Spanish introduction pictures; any other text the English ones.
QString kIdiomaImagenes();

// CrearEsquema, then CrearWizard. A 16-pixel icon that cannot be loaded raises NilObjectException
// from CrearEsquema; the icons before it stay built and the introduction pictures stay empty.
void Crear();
void CrearEsquema();
void CrearWizard();

// Empties all seventeen pictures (the end of the run, and tests).
void Liberar();

}  // namespace modImagenes
