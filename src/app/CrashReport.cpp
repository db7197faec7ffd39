#include "app/CrashReport.h"

#include <QRegularExpression>
#include <QUrl>

#include "common/platform/Exceptions.h"
#include "common/platform/MakerSite.h"
#include "common/platform/PlatformServices.h"

namespace CrashReport {

namespace {

// A failure text's statement: " {" Base64 in lines of 76 characters "}".
const QRegularExpression& StatementBlock() {
    static const QRegularExpression block(QStringLiteral("\\s*\\{[A-Za-z0-9+/=\\r\\n]*\\}"));
    return block;
}

}  // namespace

QString MensajeDe(const std::exception& failure) {
    if (const auto* own = dynamic_cast<const RuntimeException*>(&failure)) {
        return own->Message();
    }
    return QString::fromLocal8Bit(failure.what());
}

QString MensajeParaReporte(const std::exception& failure) {
    if (const auto* sql = dynamic_cast<const DBStructureException*>(&failure)) {
        if (!sql->Code().isEmpty()) {
            return sql->Code() + QStringLiteral(": ") + SinLiterales(sql->DatabaseMessage());
        }
        if (!sql->DatabaseMessage().isEmpty()) {
            return SinLiterales(sql->DatabaseMessage());
        }
    }
    return MensajeDe(failure).remove(StatementBlock());
}

QStringList PilaParaReporte(const std::exception& failure) {
    const auto* own = dynamic_cast<const RuntimeException*>(&failure);
    if (own == nullptr) {
        return {};
    }
    // backtrace_symbols writes "/folder/module(symbol+offset) [address]".
    QStringList frames;
    for (const QString& frame : own->Stack()) {
        const qsizetype open = frame.indexOf(QLatin1Char('('));
        const qsizetype slash = frame.lastIndexOf(QLatin1Char('/'), open < 0 ? -1 : open);
        frames << (slash < 0 ? frame : frame.mid(slash + 1));
    }
    return frames;
}

QString SinLiterales(const QString& text) {
    QString out;
    out.reserve(text.size());
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quote.isNull()) {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
                out += c;
                out += QLatin1Char('?');
                out += c;
            } else {
                out += c;
            }
            continue;
        }
        if (c == quote) {
            if (i + 1 < text.size() && text.at(i + 1) == quote) {
                ++i;  // a doubled quote stays inside the literal
            } else {
                quote = QChar();
            }
        }
    }
    return out;
}

QString MensajeMostrado(const QString& errorName, const QString& message) {
    return kMensajeParte1() + QStringLiteral(" \"") + errorName + QStringLiteral("\" (") + message +
           QStringLiteral(")\n") + kMensajeParte2() + QStringLiteral(" Orvenda Survey ") + kMensajeParte3();
}

QString LineaReporte(const QString& version, const QString& errorName, const QString& message,
                     const QStringList& stack) {
    return QStringLiteral("Orvenda Survey / ") + QLatin1String(kSistema) + QStringLiteral(" / ") + version +
           QStringLiteral(" / ") + kEncontroErrorReporte() + QLatin1Char(' ') + errorName + QLatin1Char(' ') +
           message + QStringLiteral("/ Stack:") + stack.join(QLatin1Char('-'));
}

QString ConPasos(const QString& line, const QString& steps) {
    return line + QStringLiteral(" Steps=[") + steps + QStringLiteral("] ");
}

Campos CamposReporte(const QString& lineWithSteps, const QString& version) {
    return {{QStringLiteral("crashreport"), lineWithSteps},
            {QStringLiteral("program"), QLatin1String(kPrograma)},
            {QStringLiteral("version"), version},
            {QStringLiteral("os"), QLatin1String(kSistema)}};
}

QByteArray CuerpoFormulario(const Campos& fields) {
    QByteArray body;
    for (const auto& [key, value] : fields) {
        if (!body.isEmpty()) {
            body += '&';
        }
        body += key.toLatin1() + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

QString TextoVisible(const Campos& fields) {
    QStringList paragraphs;
    for (const auto& [key, value] : fields) {
        paragraphs << key + QStringLiteral(": ") + value;
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString kErrorInterno() {
    return LocalText("winException.kErrorInterno", "Internal Error");
}
QString kBugInformation() {
    return LocalText("winException.kBugInformation", "Bug information:");
}
QString kDescribeSteps() {
    return LocalText("winException.kDescribeSteps", "Steps to reproduce the error:");
}
QString kDescribeText() {
    return LocalText("winException.kDescribeText", "<< Please include your email address >>");
}
QString kAccionButton() {
    return LocalText("winException.kAccionButton", "Quit");
}
QString kAlternateButton() {
    return LocalText("winException.kAlternateButton", "Report to ") + MakerSite::kNombreSitio();
}
QString kCancelButton() {
    return LocalText("winException.kCancelButton", "Continue");
}
QString kMensajeParte1() {
    return LocalText("winException.kMensajeParte1", "An unhandled error has occurred:");
}
QString kMensajeParte2() {
    return LocalText("winException.kMensajeParte2",
                     "Please report this to Caldrane, along with any details you can provide. You may "
                     "attempt to continue, but you should quit and restart");
}
QString kMensajeParte3() {
    return LocalText("winException.kMensajeParte3", "as soon as you can.");
}
QString kEncontroErrorReporte() {
    return LocalText("winException.kEncontroErrorReporte", "returned the following fatal error: ");
}
QString kMensajeFinal() {
    return LocalText("winException.kMensajeFinal", "Gracias. ");
}
QString kEnviando() {
    return LocalText("winException.kEnviando", "Sending the report...");
}
QString kNoEnviado() {
    return LocalText("winException.kNoEnviado", "The report could not be sent: %1");
}
QString kTextoAEnviar() {
    return LocalText("winException.kTextoAEnviar", "This text will be sent to %1:");
}
QString kEnviar() {
    return LocalText("winException.kEnviar", "Send");
}
QString kReporteDesactivado() {
    return LocalText("winException.kReporteDesactivado", "This copy of Orvenda Survey sends no reports.");
}

}  // namespace CrashReport
