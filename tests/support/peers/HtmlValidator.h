// HtmlValidator: html-validate from npm (a pinned version installed into the peer cache on first
// use, offline afterwards) checking whole HTML documents against the HTML standard and for
// accessibility, with its "html-validate:standard" and "html-validate:a11y" rule sets.
//
//   QString failure;
//   const QStringList problems = HtmlValidator::Check({{"page1.html", html}}, &failure);
//   ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
//   EXPECT_TRUE(problems.isEmpty()) << problems.join("\n").toStdString();
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class HtmlValidator {
  public:
    static constexpr const char* kVersion = "9.7.1";

    // The problems found in the documents (name -> text), one line each: name, line and column,
    // the rule and its message. Sets failure when the checker could not run. The rules named in
    // rulesOff are not applied.
    static QStringList Check(const QMap<QString, QString>& documents, QString* failure,
                             const QStringList& rulesOff = {});
};
