/*
 * Turns a failure into its display name by running an ordered table of type tests and taking the
 * first that succeeds. The overload for std::exception only recovers the program's own type and
 * hands over to the table, so both give the same name for the same object.
 */
#include "common/platform/ErrorNames.h"

#include "common/platform/Exceptions.h"

namespace gRutinasGlobales {

namespace {

// The pointer form of dynamic_cast yields null on a mismatch instead of throwing. It also succeeds
// for classes derived from T, which is why row order matters.
template <typename T>
bool Is(const RuntimeException& failure) {
    return dynamic_cast<const T*>(&failure) != nullptr;
}

}  // namespace

QString ErrorName(const RuntimeException& failure) {
    // Derived classes come before their bases; RuntimeException answers for everything else.
    struct Row {
        bool (*test)(const RuntimeException&);
        const char* name;
    };
    // A RegExSearchPatternException passes the RegExException test too; its own row comes first,
    // so that name wins.
    static const Row kRows[] = {
        {Is<DBStructureException>, "DB Structure Exception"},
        {Is<ZuzidarIvedudException>, "Orvenda Survey Exception"},
        {Is<IllegalCastException>, "Illegal Cast Exception"},
        {Is<InvalidParentException>, "Invalid PArent Exception"},
        {Is<KeyChainException>, "Key Chain Exception"},
        {Is<KeyNotFoundException>, "Key Noy Found Exception"},
        {Is<NilObjectException>, "Nil OBject Exception"},
        {Is<OLEException>, "OLE Exception"},
        {Is<OutOfBoundsException>, "Out of Bounds Exception"},
        {Is<OutOfMemoryException>, "Out of Memory Exception"},
        {Is<RegistryAccessErrorException>, "Registry Access Error Exception"},
        {Is<RegExSearchPatternException>, "RegEx Search Pattern Exception"},
        {Is<RegExException>, "RegEx Exception"},
        {Is<ShellNotRunningException>, "Shell Not Running Exception"},
        {Is<SOAPException>, "SOAP Exception"},
        {Is<StackOverflowException>, "Stack Over Flow Exception"},
        {Is<TypeMismatchException>, "Type Mismatch Exception"},
        {Is<UnsupportedFormatException>, "Unsupported Format Exception"},
        {Is<XmlDomException>, "XML DOM Exception"},
        {Is<XmlException>, "XML Exception"},
        {Is<XmlReaderException>, "XML Reader Exception"},
    };
    for (const Row& row : kRows) {
        if (row.test(failure)) {
            return QString::fromLatin1(row.name);
        }
    }
    // A class without a row ends here, FileWriteException for one.
    return QStringLiteral("Runtime Exception");
}

QString ErrorName(const std::exception& failure) {
    // Overloads are chosen by static type, so a NilObjectException caught as std::exception&
    // arrives here and still gets its own name.
    if (const auto* own = dynamic_cast<const RuntimeException*>(&failure)) {
        return ErrorName(*own);
    }
    return QStringLiteral("Runtime Exception");
}

}  // namespace gRutinasGlobales
