/*
 * Fills and empties a set of global pictures. CrearEsquema flattens question and page icons onto
 * white, while CrearWizard takes one of two language sets as the getters return them. A missing
 * icon raises an exception, but a missing wizard picture just leaves a null image. The globals are
 * null before Crear and after Liberar, and no lock guards them here.
 */
#include "common/pictures/modImagenes.h"

#include <QColor>
#include <QPainter>

#include "common/pictures/BundlePictures.h"
#include "common/platform/ArrayHelpers.h"
#include "common/platform/Exceptions.h"
#include "common/platform/PlatformServices.h"

namespace modImagenes {

// These can be globals because a QImage, unlike a QPixmap, may be built before the application
// object exists.
QImage pEsqPagina;
QImage pEsqTexto;
QImage pEsqRadio;
QImage pEsqPopUp;
QImage pEsqCheck;
QImage pEsqLista;
QImage pEsqMatriz;
QImage pEsqPaginaFinal;
QImage pEsqPaginaFinalURL;
QImage pEsqClasificacion;
QImage pEsqFecha;

QImage pWizTexto;
QImage pWizEvaluacion;
QImage pWizSimple;
QImage pWizMultiple;
QImage pWizClasificacion;
QImage pWizFecha;

namespace {

// The icon drawn through its mask onto a plain white picture: lists, headers and exported
// picture files show it as an opaque square.
QImage FlattenedTypeIcon(QImage (*getter)(), const char* fileName) {
    const QImage source = getter();
    // The getter returns a null picture for a missing or unreadable file. fileName serves only
    // this message, so it must match the getter passed with it.
    if (source.isNull()) {
        throw NilObjectException(
            QStringLiteral("The picture \"%1\" could not be loaded.").arg(QString::fromLatin1(fileName)));
    }
    const QImage masked = ModFuncionesGenerales::UnificarImagenMascara(source);
    // The size comes from the masked result, since the source holds icon and mask side by side.
    // RGB32 carries no transparency, which keeps the result opaque.
    QImage flat(masked.width(), masked.height(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the fill must come before the drawing.
    flat.fill(TypeIconBackground());
    QPainter painter(&flat);
    painter.drawImage(0, 0, masked);
    painter.end();
    return flat;
}

}  // namespace

QColor TypeIconBackground() {
    return QColor(255, 255, 255);
}

QString kIdiomaImagenes() {
    return LocalText("modImagenes.kIdiomaImagenes", "2");
}

// If an icon is missing, the exception leaves from the first call and the wizard pictures are not
// loaded.
void Crear() {
    CrearEsquema();
    CrearWizard();
}

// Each icon is assigned as it is made, so an exception partway leaves the earlier ones replaced
// and the later ones as they were.
void CrearEsquema() {
    pEsqCheck = FlattenedTypeIcon(&Pictures::MultipleSelectionQuestion16nsmb,
                                  "Multiple Selection Question 16 n smb.bmp");
    pEsqLista = FlattenedTypeIcon(&Pictures::ListBox16nsmb, "List Box 16 n smb.bmp");
    pEsqMatriz = FlattenedTypeIcon(&Pictures::EvaluationorMatrixQuestion16nsmb,
                                   "Evaluation or Matrix Question 16 n smb.bmp");
    pEsqClasificacion = FlattenedTypeIcon(&Pictures::RankingQuestion16nsmb, "Ranking Question 16 n smb.bmp");
    pEsqPagina = FlattenedTypeIcon(&Pictures::Page16nsmb, "Page 16 n smb.bmp");
    pEsqPaginaFinal = FlattenedTypeIcon(&Pictures::LastPage16nsmb, "Last Page 16 n smb.bmp");
    pEsqPaginaFinalURL = FlattenedTypeIcon(&Pictures::LastPageURL16nsmb, "Last Page URL 16 n smb.bmp");
    pEsqPopUp = FlattenedTypeIcon(&Pictures::Popup16nsmb, "Pop-up 16 n smb.bmp");
    pEsqRadio =
        FlattenedTypeIcon(&Pictures::SimpleSelectionQuestion16nsmb, "Simple Selection Question 16 n smb.bmp");
    pEsqTexto = FlattenedTypeIcon(&Pictures::OpenQuestion16nsmb, "Open Question 16 n smb.bmp");
    pEsqFecha = FlattenedTypeIcon(&Pictures::DateQuestion16nsmb, "Date Question 16 n smb.bmp");
}

void CrearWizard() {
    // Only the exact text "1" selects the Spanish set; any other value selects the other one.
    const bool spanish = kIdiomaImagenes() == QLatin1String("1");
    pWizTexto = spanish ? Pictures::wizabiertaespmac() : Pictures::wizabiertaingmac();
    pWizFecha = spanish ? Pictures::wizfechaespmac() : Pictures::wizfechaingmac();
    pWizSimple = spanish ? Pictures::wizsimpleespmac() : Pictures::wizsimpleingmac();
    pWizMultiple = spanish ? Pictures::wizmultipleespmac() : Pictures::wizmultipleingmac();
    pWizEvaluacion = spanish ? Pictures::wizevaluacionespmac() : Pictures::wizevaluacioningmac();
    pWizClasificacion = spanish ? Pictures::wizclasificacionespmac() : Pictures::wizclasificacioningmac();
}

// This drops only these references: the wizard pictures share their pixels with the bundle's
// cache, which keeps them. A picture added above must be added to this list too, or it stays
// loaded.
void Liberar() {
    for (QImage* picture :
         {&pEsqPagina, &pEsqTexto, &pEsqRadio, &pEsqPopUp, &pEsqCheck, &pEsqLista, &pEsqMatriz,
          &pEsqPaginaFinal, &pEsqPaginaFinalURL, &pEsqClasificacion, &pEsqFecha, &pWizTexto, &pWizEvaluacion,
          &pWizSimple, &pWizMultiple, &pWizClasificacion, &pWizFecha}) {
        *picture = QImage();
    }
}

}  // namespace modImagenes
