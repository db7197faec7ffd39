#include "webgen/AnswerBlocks.h"

#include <QRegularExpression>

namespace AnswerBlocks {

QString Expand(const QString& piece, int count, const FillCopy& fill, const QString& markers) {
    static const QRegularExpression block(QStringLiteral("\\{section\\}.+?\\{/section\\}"),
                                          QRegularExpression::DotMatchesEverythingOption);
    QString text = piece;
    qsizetype from = 0;
    while (true) {
        const QRegularExpressionMatch match = block.match(text, from);
        if (!match.hasMatch()) {
            return text;
        }
        QString joined;
        for (int i = 0; i < count; ++i) {
            joined += fill(match.captured(), i);
        }
        joined.replace(QLatin1String("{section}"), markers);
        joined.replace(QLatin1String("{/section}"), markers);
        text.replace(match.capturedStart(), match.capturedLength(), joined);
        from = match.capturedStart() + joined.size();
    }
}

}  // namespace AnswerBlocks
