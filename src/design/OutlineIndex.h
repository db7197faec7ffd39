// OutlineIndex: the two order indexes of an outline list (clsListBoxIndice) and the readings of its
// row tags. A page row's tag is the page id ("12"), a question row's the question id, "-" and the
// page id ("37-12"), a group folder's "matriz" and the group id ("matriz4"). The page index holds
// "page-order" entries, the question index "question-page-order" entries of the question rows
// shown so far; the order of a row is known without a query.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "document/DocumentChange.h"

class OutlineIndex {
  public:
    QStringList IndicePagina;
    QStringList IndicePregunta;

    // The group id of a group tag (matriz4 gives 4); -1 for a tag without "matriz".
    static int GetIDMatriz(const QString& tag);
    // The page id, question id and order of a registered question row; -1 for any other tag.
    int GetIDPaginaPregunta(const QString& tag) const;
    int GetIDPregunta(const QString& tag) const;
    int GetOrdenPregunta(const QString& tag) const;
    // The order of the page whose id the text begins with; -1 when not registered.
    int GetOrdenPagina(const QString& value) const;
    // Registers a page's order, replacing its earlier entry.
    void SetOrdenPagina(const QString& tag, int orden);
    // Registers a question row's page and order, replacing its earlier entry whatever its page.
    void SetOrdenPregunta(const QString& tag, int orden);
    void LimpiarIndices();

    // The row kinds that follow from a tag alone.
    static bool EsGrupo(const QString& tag) { return tag.contains(QLatin1String("matriz")); }
    static bool EsPregunta(const QString& tag) { return !EsGrupo(tag) && tag.contains(QLatin1Char('-')); }
    static bool EsPagina(const QString& tag) { return !EsGrupo(tag) && !tag.contains(QLatin1Char('-')); }
    // The change of the element a row tag names (its page, question or group).
    static DocumentChange::Change Cambio(DocumentChange::Kind tipo, const QString& tag);

  private:
    // The index of the question entry that matches the tag's question and page; -1 when none.
    qsizetype BuscarPregunta(const QString& tag) const;
    // Where each page id and question id stands in its list, so that finding an entry does not
    // read the whole list (an outline of thousands of questions registers each of them). An entry
    // that the lists no longer hold where the position says is looked for the long way.
    QHash<int, qsizetype> posicionPagina_;
    QHash<int, qsizetype> posicionPregunta_;
    qsizetype PosicionPagina(int pagid) const;
    qsizetype PosicionPregunta(int preid) const;
};
