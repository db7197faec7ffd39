#include "EditorMadeSurveyPeer.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "design/ModAccionesEsquema.h"
#include "design/PaginaDraft.h"
#include "document/Paginas.h"

namespace {

OutcomeWith<int> SavePage(Database* db, const QString& name, const QString& title, const QString& message,
                          bool final) {
    PeticionGuardarPagina peticion;
    peticion.db = db;
    PaginaDraft page;
    page.nombre = name;
    page.titulo = title;
    page.mensaje = message;
    page.fin = final;
    return GuardarPagina(page, peticion);
}

}  // namespace

PeticionGuardarPregunta EditorMadeSurveyPeer::BeginSurvey(const QString& name, const QString& message) {
    QList<int> pagids;
    Paginas(&db).ObtenerPaginasID(pagids);
    for (const int pagid : pagids) {
        ModAccionesEsquema::Borrar(&db, {ModAccionesEsquema::Elemento::Clase::Pagina, pagid}, nullptr);
    }
    const OutcomeWith<int> first = SavePage(&db, name, name, message, false);
    EXPECT_TRUE(first.Written()) << first.Text().toStdString();
    PeticionGuardarPregunta pregunta;
    pregunta.db = &db;
    pregunta.pagid = first.value;
    return pregunta;
}

void EditorMadeSurveyPeer::EndSurvey(const QString& message) {
    const OutcomeWith<int> thanks = SavePage(&db, QStringLiteral("Thanks"), QString(), message, true);
    EXPECT_TRUE(thanks.Written()) << thanks.Text().toStdString();
}

QString JsonLiteral(const QJsonValue& value) {
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}
