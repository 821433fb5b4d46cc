#pragma once
// TfrxXMLSerializer: report objects to attribute text and elements, and back.
//
// Writing walks an object's stored members in their stored order (see
// TfrxPropertyMap) and produces ` Name="value"` pairs; value objects add their
// members with the member name as prefix ("Frame.Typ"), and their extra data as
// "<prefix>PropData" in hexadecimal.
//
// Reading is forgiving by design: every attribute is applied on its own, and an
// attribute that cannot be applied (a bad number, an unknown identifier, a name
// that is taken) leaves one line in ErrorList while reading goes on. Members the
// class does not have are ignored. References between objects are collected as
// fixups and resolved by name when the whole object or tree has been read, so
// an object may refer to one that comes later in the text.
//
// Trees are read to a bounded depth: a report is four levels deep, and a
// document nested thousands of levels could not even be destroyed safely, so
// anything below MaxDepth levels is skipped with an ErrorList line.
#include "report/model/tfrxcomponent.h"

#include <QPointer>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>

class QDateTime;
class QIODevice;
class TfrxXMLItem;
struct TfrxPropInfo;

// Whether reading a tree looks up existing components by name instead of
// creating new ones.
enum class TfrxFindExisting : bool { No, Yes };

// One attribute as reading applies it: the name lower-cased, the value as
// written (still escaped).
struct TfrxPropertyPair
{
    QString lowerName, value;
};
using TfrxPropertyPairs = QList<TfrxPropertyPair>;

// Where one attribute of an object lands: the object that holds the member
// (the object itself, or a value object reached through `path`) and how the
// value is set there. Kind None: the attribute sets nothing on that class.
enum class TfrxPairKind { None, Member, ListText, MemoText, PropData };
struct TfrxPairTarget
{
    TfrxPairKind kind = TfrxPairKind::None;
    QObject *holder = nullptr;
    const TfrxPropInfo *info = nullptr; // Member and ListText
    // Value-object members walked from the object to the holder, and the
    // class each of them had where the target was worked out.
    QVarLengthArray<const TfrxPropInfo *, 2> path;
    QVarLengthArray<const QMetaObject *, 2> classes;
};

// An object text compiled once, for texts that are read again and again (the
// template text of a prepared page's objects): its class, and each attribute
// resolved to the member it sets with its value already parsed. Reading an
// object from it sets the same members to the same values in the same order
// as reading the text would; an attribute whose value does not parse, or an
// object whose value objects turn out to be of other classes, goes through
// the text's own reading, so its error line is the same too.
class TfrxCompiledObjectText
{
    friend class TfrxXMLSerializer;
    struct Pair
    {
        TfrxPropertyPair raw;
        bool compiled = false;
        TfrxPairTarget target; // its holder is left unset
        QVariant value;
    };
    QString m_className;
    const QMetaObject *m_class = nullptr;
    QList<Pair> m_pairs;
};

class TfrxXMLSerializer
{
public:
    static constexpr int MaxDepth = 64;

    explicit TfrxXMLSerializer(QIODevice *stream = nullptr);
    ~TfrxXMLSerializer();
    TfrxXMLSerializer(const TfrxXMLSerializer &) = delete;
    TfrxXMLSerializer &operator=(const TfrxXMLSerializer &) = delete;

    // Errors of all reads so far: sorted, each line once.
    const QStringList &ErrorList() const { return m_errors; }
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
    struct Fixup
    {
        QPointer<QObject> Target;
        int PropIndex;
        QString Name;
    };

    // The next attribute of `text` from `pos` on; false at the end.
    static bool nextPair(const QString &text, qsizetype &pos, TfrxPropertyPair &pair);
    template <class Read>
    QObject *buildObject(TfrxComponent *owner, const QMetaObject *cls, const QString &className, const Read &read);
    void writeObject(QObject *obj, const QString &prefix, QObject *prototype, QString &out);
    void applyPair(QObject *obj, const QString &lowerName, const QString &value);
    void applyCompiled(QObject *obj, const TfrxCompiledObjectText::Pair &pair);
    static TfrxPairTarget locate(QObject *obj, const QString &lowerName);
    static QVariant parseValue(const TfrxPairTarget &target, const QString &value);
    void setValue(QObject *obj, const TfrxPairTarget &target, const QVariant &value);
    void addError(QObject *context, const QString &message);
    // Dates as the dialect writes them: days since 1899-12-30 with the time
    // of day as the fraction.
    static double toDays(const QDateTime &dt);
    static QDateTime fromDays(double days);
    QString referenceName(const TfrxComponent *ref) const;
    TfrxComponent *resolveName(const QString &name) const;
    void resolveFixups();
    void readElement(TfrxComponent *parent, TfrxComponent *target, TfrxXMLItem *item, TfrxFindExisting find,
                     int depth, QList<TfrxComponent *> &loaded);
    void writeElement(TfrxComponent *component, TfrxWithChildren children, TfrxXMLItem *item);

    QIODevice *m_stream;
    QStringList m_errors;
    QList<Fixup> m_fixups;
};
