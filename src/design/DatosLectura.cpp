#include "design/DatosLectura.h"

#include "common/sql/RecordSet.h"

namespace DatosLectura {

QString Texto(const Diccionario& datos, const QString& key) {
    return ModFuncionesGenerales::ValorDiccionario(datos, key).toString();
}

int Entero(const Diccionario& datos, const QString& key) {
    const QVariant value = ModFuncionesGenerales::ValorDiccionario(datos, key);
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : LeadingInt(value.toString());
}

bool Logico(const Diccionario& datos, const QString& key) {
    const QVariant value = ModFuncionesGenerales::ValorDiccionario(datos, key);
    if (value.typeId() == QMetaType::Bool) {
        return value.toBool();
    }
    return value.toString().compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

QColor Color(const Diccionario& datos, const QString& key) {
    const QString text = Texto(datos, key);
    return text.isEmpty() ? QColor(0, 0, 0) : ModFuncionesGenerales::DescomponerColor(text);
}

}  // namespace DatosLectura
