// What Undo and Redo take back in a text field: the field's text after typing, after Undo and
// after Redo, each through the keys a user presses.
#pragma once

#include <QKeySequence>
#include <QStringList>
#include <QTest>
#include <QWidget>

inline QStringList TypedUndoneRedone(QWidget* field, const QString& keys) {
    field->setFocus(Qt::TabFocusReason);
    const char* property = field->property("plainText").isValid() ? "plainText" : "text";
    QStringList seen;
    QTest::keyClicks(field, keys);
    seen << field->property(property).toString();
    QTest::keySequence(field, QKeySequence(QKeySequence::Undo));
    seen << field->property(property).toString();
    QTest::keySequence(field, QKeySequence(QKeySequence::Redo));
    seen << field->property(property).toString();
    return seen;
}
