// Reglas: the dynamic page rules that choose a respondent's next page. Owns the rule sets
// (regdcondicionpagina: at most one per page, kind "always" with a target page or kind "by answer"
// with an otherwise page), their ordered rules (regddatos, orders 1..n per rule set, since the
// generated survey looks rules up by position) and the answer options each rule tests
// (regdcondicion). Also answers whether a page, question or matrix group is used by a rule.
#pragma once

#include <QList>
#include <QString>

#include "common/text/ColorHelpers.h"
#include "document/SuperiorMetodosBD.h"

class Reglas : public SuperiorMetodosBD {
  public:
    explicit Reglas(Database* db);

    // Status codes (the values that callers, stored files and the generated survey rely on).
    static constexpr int kSinReglas = -601;            // nothing found for the page or the rule set
    static constexpr int kPaginaNoValida = -602;       // the page id (or the target page id) is 0 or less
    static constexpr int kReglaNoValida = -603;        // the rule id is 0 or less
    static constexpr int kReglaNoExiste = -604;        // no rule has the id
    static constexpr int kPaginaNoExiste = -605;       // a page to link does not exist
    static constexpr int kConjuntoNoValido = -606;     // the rule set id is 0 or less
    static constexpr int kSinRespuestas = -607;        // the answer list is empty
    static constexpr int kSinRespuestaBuscada = -608;  // no answer option to look for

    // Deletes the page's rule set with its rules and their answer rows: 1; -601 none; -602 bad id.
    int BorrarTodas(int pagid);
    // Fills conid, truepagid, orden, nombre, activo, condicion and the tested answer ids.
    // -603 id not positive, -604 no such rule.
    int ObtenerDatosReglas(int regid, Diccionario& datos, QList<int>& resids);
    // The page's rules in the order they are tried: -602 bad id, -601 no rule.
    int ObtenerReglasPagina(int pagid, QList<int>& regids);
    // Fills conid, pagid, truepagid, falsepagid of the page's rule set: -602, -601.
    int ObtenerDatosCondicionPagina(int pagid, Diccionario& datos);
    // A rule set of kind "always": the new conid; -602 bad id, -605 a page does not exist.
    int InsertarPorPagina(int pagid, int truepagid);
    // A rule set of kind "by answer" without rules yet: the new conid; -602, -605.
    int InsertarPorRespuesta(int pagid, int falsepagid);
    // Adds a rule at `orden` (kept within 1..n+1) and moves the rules from there on one place
    // down: the new regid. -606 bad rule set id, -602 bad target page id, -607 no answer,
    // -601 no such rule set, -605 no such target page.
    int InsertarReglaAPagina(int conid, int truepagid, int orden, const QString& nombre,
                             const QString& condicion, const QList<int>& resids);
    // The highest order of the page's rules, 0 without rules; -602 bad id.
    int ObtenerOrdenMaximo(int pagid);
    // Appends every rule set's conid, by page id.
    int ObtenerTodos(QList<int>& conids);
    // As ObtenerDatosCondicionPagina, by the rule set's id.
    int ObtenerDatosCondicion(int conid, Diccionario& datos);
    // Deletes a rule with its answer rows and closes the gap in its set: 1 (also for no such
    // rule); -1 for the id 0. The rule set stays.
    int BorrarReglas(int regid);
    // Makes the page's rule set of kind "by answer" with that otherwise page. 1.
    int ActualizarCondicionPagina(int pagid, int falsepagid);

    // Usage: 1 used, -1 not used, -608 nothing to look for (no answer options).
    int PoseeReglaPregunta(int preid);
    int PoseeReglaPagina(int pagid);
    int PoseeReglaMatriz(int matid);
    // The pages without a rule set, in survey order, final pages included. 1.
    int ObtenerPaginasSinReglas(QList<int>& pagids);
    // The question's answer options that no rule tests. 1.
    int ObtenerRespuestasSinReglasPreguntas(int preid, QList<int>& resids);
    // True when the survey has pages and every page that is not final has a rule set.
    bool TodasPaginasConReglas();

  private:
    void ReorganizarOrdenesRegla(int regid, int orden);
    int LeerCondicion(const QString& where, int id, Diccionario& datos, const QString& countCode,
                      const QString& code);
    int InsertarCondicion(int pagid, int otraPagid, const QString& insertSql, const QString& codeBase);
    qint64 Contar(const QString& sql, const QString& code);
    QString ListaIds(const QString& sql, const QString& column, const QString& code);
};
