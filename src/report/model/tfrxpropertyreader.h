#pragma once
// Reads attribute texts back onto objects.
//
// Reading is forgiving by design: an attribute text is split into pairs, and
// every pair is applied on its own: located on the object (TfrxPairTarget),
// its value parsed for that member (TfrxPropertyText) and set. A pair that
// cannot be applied (a bad number, an unknown identifier, a name that is
// taken) leaves one line in the error list while reading goes on; names the
// class does not have are passed over.
//
// References to other components are not set while reading: they are kept as
// names and set by ResolveReferences once the whole object or tree has been
// read, so an object may refer to one that comes later in the text. A name
// that finds nothing leaves the member as it was; a found object of a class
// the member cannot hold is an error line ("Missing <name>").
//
// Compiling an object text does the locating and parsing once, on the class's
// prototype; applying the compiled text then only sets the values.
#include "report/model/tfrxcompiledobjecttext.h"
#include "report/model/tfrxpairtarget.h"

#include <QList>
#include <QPointer>
#include <QString>

class QObject;
class TfrxComponent;
class TfrxReadErrors;

class TfrxPropertyReader
{
public:
    // Errors go to `errors`, which outlives the reader.
    explicit TfrxPropertyReader(TfrxReadErrors &errors);

    void Read(const QString &text, QObject *obj);
    // The attributes of a compiled text (its class name is the caller's).
    void Read(const TfrxCompiledObjectText &compiled, QObject *obj);

    // The attributes of an attribute text in the order Read applies them.
    static TfrxPropertyPairs Split(const QString &text);
    // "<ClassName> <attributes>" compiled for its class.
    static TfrxCompiledObjectText Compile(const QString &text);

    // Sets the references read so far, found by name from `context` (see
    // TfrxReferenceNames), and forgets them.
    void ResolveReferences(const TfrxComponent *context);

private:
    struct Fixup
    {
        QPointer<QObject> Target;
        int PropIndex;
        QString Name;
    };

    // The next attribute of `text` from `pos` on; false at the end.
    static bool nextPair(const QString &text, qsizetype &pos, TfrxPropertyPair &pair);
    void applyPair(QObject *obj, const QString &lowerName, const QString &value);
    void applyCompiled(QObject *obj, const TfrxCompiledObjectText::Pair &pair);
    void setValue(QObject *obj, const TfrxPairTarget &target, const QVariant &value);

    TfrxReadErrors &m_errors;
    QList<Fixup> m_fixups;
};
