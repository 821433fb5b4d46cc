#pragma once
// TfrxXMLSerializer: report objects to XML elements and object texts, and
// back; the front that the report, its templates and the prepared pages use.
//
// An element is a component's class name, its attributes ("Name" first, then
// its stored members) and its children; a report adds its collections as
// elements of "item"s. An object text is "<ClassName> <attributes>". The
// attributes themselves are written by TfrxPropertyWriter and read back by
// TfrxPropertyReader; this class walks the trees, creates or finds the
// objects and keeps the error lines of every read so far (TfrxReadErrors).
//
// Reading is forgiving by design: every attribute is applied on its own, and
// an element of a class that a tree cannot hold is left out with its
// children and an error line, while reading goes on. References between
// objects are resolved by name when the whole object or tree has been read.
//
// Trees are read to a bounded depth: a report is four levels deep, and a
// document nested thousands of levels could not even be destroyed safely, so
// anything below MaxDepth levels is skipped with an ErrorList line.
#include "report/model/tfrxcompiledobjecttext.h"
#include "report/model/tfrxcomponent.h"
#include "report/model/tfrxpairtarget.h"
#include "report/model/tfrxpropertyreader.h"
#include "report/model/tfrxreaderrors.h"

#include <QList>
#include <QStringList>

class QIODevice;
class TfrxXMLItem;

// Whether reading a tree looks up existing components by name instead of
// creating new ones.
enum class TfrxFindExisting : bool { No, Yes };

class TfrxXMLSerializer
{
public:
    static constexpr int MaxDepth = 64;

    explicit TfrxXMLSerializer(QIODevice *stream = nullptr);
    ~TfrxXMLSerializer();
    TfrxXMLSerializer(const TfrxXMLSerializer &) = delete;
    TfrxXMLSerializer &operator=(const TfrxXMLSerializer &) = delete;

    // Errors of all reads so far: sorted, each line once.
    const QStringList &ErrorList() const { return m_errors.Lines(); }
    // Write members even where they hold their declared default.
    bool WriteDefaults = false;
    // The component whose report resolves names; set by the tree operations.
    TfrxComponent *Owner = nullptr;
    QIODevice *Stream() const { return m_stream; }

    QString WriteProperties(QObject *obj, const QString &prefix = {});
    void ReadProperties(const QString &text, QObject *obj);
    // The attributes of an attribute text in the order ReadProperties applies them.
    static TfrxPropertyPairs SplitProperties(const QString &text);
    static TfrxCompiledObjectText CompileObjectText(const QString &text);

    // Fills the element (class name, Name and members; children when asked).
    // Without an element, writes an indented document to the stream.
    void WriteComponentTree(TfrxComponent *component, TfrxWithChildren children, TfrxXMLItem *item = nullptr);
    // Applies the element to root and creates (or finds) its descendants.
    // Without an element, reads a document from the stream; malformed markup
    // then throws TfrxXMLError ("Invalid file format").
    void ReadComponentTree(TfrxComponent *root, TfrxXMLItem *item = nullptr,
                           TfrxFindExisting find = TfrxFindExisting::No);

    // "<ClassName> <attributes>".
    QString ObjectToText(QObject *obj);
    // A new object of the named class, owned by the owner, with the attributes
    // applied; none for empty text. Throws LoderaError "Class X not found" for a
    // class outside the registry.
    QObject *ObjectFromText(TfrxComponent *owner, const QString &text);
    // The same as ObjectFromText(owner, head text + " " + tail) for a head
    // compiled beforehand.
    QObject *ObjectFromText(TfrxComponent *owner, const TfrxCompiledObjectText &head, const QString &tail);
    // Writes "<" + ObjectToText + "/>" to the stream.
    void WriteShortElement(QObject *obj);

private:
    template <class Read>
    QObject *buildObject(TfrxComponent *owner, const QMetaObject *cls, const QString &className, const Read &read);
    void readElement(TfrxComponent *parent, TfrxComponent *target, TfrxXMLItem *item, TfrxFindExisting find,
                     int depth, QList<TfrxComponent *> &loaded);
    void writeElement(TfrxComponent *component, TfrxWithChildren children, TfrxXMLItem *item);

    QIODevice *m_stream;
    TfrxReadErrors m_errors;
    TfrxPropertyReader m_reader{m_errors};
};
