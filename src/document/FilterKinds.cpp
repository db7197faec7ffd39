/*
 * Takes a stored fitid apart by its decimal digits, so 612 is kind 6 on question 12, and builds
 * the matching editor key, -612.
 */
#include "document/FilterKinds.h"

#include "common/sql/RecordSet.h"

namespace FilterKinds {

int TipoDeFitid(qint64 fitid) {
    const QString digits = QString::number(fitid);
    // A negative number begins with a minus sign, not a digit, and gives 0.
    return digits.at(0).isDigit() ? digits.at(0).digitValue() : 0;
}

int PreguntaDeFitid(qint64 fitid) {
    return LeadingInt(QString::number(fitid).mid(1));
}

QString Clave(Tipo tipo) {
    return QLatin1Char('-') + QString::number(static_cast<int>(tipo));
}

QString Clave(Tipo tipo, int preid) {
    return Clave(tipo) + QString::number(preid);
}

bool EsClave(const QString& clave, Tipo tipo) {
    return clave.startsWith(Clave(tipo));
}

}  // namespace FilterKinds
