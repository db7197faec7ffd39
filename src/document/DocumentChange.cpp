#include "document/DocumentChange.h"

#include "document/SurveyDocument.h"

namespace DocumentChange {

void Anunciar(Database* db, const Cambio& cambio) {
    if (SurveyDocument* document = SurveyDocument::De(db)) {
        document->Anunciar(cambio);
    }
}

void Anunciar(Database* db, const Cambio& cambio, bool resultados) {
    if (SurveyDocument* document = SurveyDocument::De(db)) {
        const SurveyDocument::Lote lote(document);
        document->Anunciar(cambio);
        if (resultados) {
            document->AnunciarResultados();
        }
    }
}

void AnunciarResultados(Database* db) {
    if (SurveyDocument* document = SurveyDocument::De(db)) {
        document->AnunciarResultados();
    }
}

void AnunciarFiltros(Database* db) {
    if (SurveyDocument* document = SurveyDocument::De(db)) {
        document->AnunciarFiltros();
    }
}

}  // namespace DocumentChange
