// FilterKinds: the kinds of a filter's condition as the document stores them (the first decimal
// digit of fildcondicion's fitid, catalogue filctipos; for kinds 6 and 7 the digits after it are
// the tested question's id) and the type keys by which the filter editor names them: "-" and the
// kind ("-4"), followed by the question for kinds 6 and 7 ("-6<preid>"), or a question's id alone
// for a chosen answer. The enumerators are the stored numbers.
#pragma once

#include <QString>

namespace FilterKinds {

enum Tipo : int {
    kRegistros = 1,       // position among the qualifying respondents, by id
    kFecha = 2,           // day of answering (yyyy-mm-dd)
    kRespuesta = 3,       // a chosen answer option (its resid)
    kUsuario = 4,         // respondent ids and id ranges: 1,3,5-9
    kPuntos = 5,          // total points of the chosen options
    kAbierta = 6,         // the typed answer to an open question (fitid 6<preid>)
    kAbiertaFecha = 7,    // the answer to a date question (fitid 7<preid>), yyyy-mm-dd
    kInvitationData = 8,  // the invitee's name, e-mail address or extra data
};

constexpr bool EsTipo(int tipo) {
    return tipo >= kRegistros && tipo <= kInvitationData;
}

// The kind of a stored condition: the first digit of its fitid (0 for none).
int TipoDeFitid(qint64 fitid);
// The question a condition of kind 6 or 7 tests: the digits of its fitid after the first.
int PreguntaDeFitid(qint64 fitid);

// The editor's key of a kind ("-4"); for the kinds of a question, followed by its id ("-6<preid>").
QString Clave(Tipo tipo);
QString Clave(Tipo tipo, int preid);
// What a kind's own key reads as a number ("-4" reads -4).
constexpr int NumeroClave(Tipo tipo) {
    return -static_cast<int>(tipo);
}
// Whether the editor's key names the kind: it starts with the kind's key. A question's own key
// ("<preid>", a chosen answer) names none of them.
bool EsClave(const QString& clave, Tipo tipo);

}  // namespace FilterKinds
