/*
 * Throws exceptions from a table, catches them as std::exception and checks the display name that
 * ErrorName finds for the object behind the reference. A second test checks that the failure
 * RaiseErr throws carries its message and a stack.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "common/platform/ErrorNames.h"
#include "common/platform/Exceptions.h"
#include "common/platform/ModFuncionesOV.h"

namespace {
// A failure class the display-name table does not know, like the table classes' own failure.
class SomeTableFailure : public RuntimeException {
  public:
    using RuntimeException::RuntimeException;
};
}  // namespace

TEST(ErrorName, PicksTheMostDerivedClassOfTheTable) {
    const struct {
        // A callable rather than a stored exception, so that the throw expression fixes the
        // concrete class; a copy held as a common base would lose it.
        std::function<void()> raise;
        const char* name;
    } cases[] = {
        {[] { throw DBStructureException("x"); }, "DB Structure Exception"},
        {[] { throw ZuzidarIvedudException("x"); }, "Orvenda Survey Exception"},
        {[] { throw RegExSearchPatternException(); }, "RegEx Search Pattern Exception"},
        {[] { throw RegExException(); }, "RegEx Exception"},
        {[] { throw TypeMismatchException(); }, "Type Mismatch Exception"},
        {[] { throw NilObjectException(); }, "Nil OBject Exception"},
        {[] { throw KeyNotFoundException(); }, "Key Noy Found Exception"},
        {[] { throw InvalidParentException(); }, "Invalid PArent Exception"},
        {[] { throw StackOverflowException(); }, "Stack Over Flow Exception"},
        {[] { throw XmlDomException(); }, "XML DOM Exception"},
        {[] { throw SomeTableFailure("Paginas.Borrar"); }, "Runtime Exception"},
        {[] { throw RuntimeException(); }, "Runtime Exception"},
        {[] { throw std::runtime_error("outside"); }, "Runtime Exception"},
    };
    for (const auto& c : cases) {
        try {
            c.raise();
            // Reached only when raise() returns normally; FAIL also leaves the test, so later rows
            // do not run.
            FAIL();
        } catch (const std::exception& e) {
            // The match is exact, spelling, blanks and capitals included. SomeTableFailure and
            // std::runtime_error both expect "Runtime Exception".
            EXPECT_EQ(gRutinasGlobales::ErrorName(e), QString::fromLatin1(c.name));
        }
    }
}

TEST(RaiseErr, RaisesTheProgramsOwnFailureWithTheMessage) {
    // The null QString checks that an empty message comes back empty, with no default text put in
    // its place, and that the stack is filled even then.
    for (const QString& message : {QStringLiteral("Fatal Error: something"), QString()}) {
        try {
            ModFuncionesOV::RaiseErr(message);
        } catch (const ZuzidarIvedudException& e) {
            EXPECT_EQ(e.Message(), message);
            EXPECT_FALSE(e.Stack().isEmpty());
        }
    }
}
