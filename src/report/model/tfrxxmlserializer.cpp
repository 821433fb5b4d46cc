/*
 * Writes component trees as XML elements and reads them back, and turns single objects into
 * "ClassName attributes" texts and back. Writing recurses through the tree, naming each element
 * after its class with Name ahead of the other members, and adds a report's non-empty collections
 * as elements of "item"s. Reading recurses up to MaxDepth, finding or creating each component,
 * putting it into loading, applying its attributes and collecting it. Only when the whole tree or
 * object is read are name references resolved, loading ended and Loaded called, reports excepted.
 * Owner decides where names resolve and is set by the tree and object operations.
 */
#include "report/model/tfrxxmlserializer.h"

#include "platform/loderaerror.h"
#include "report/base/frxxmlescape.h"
#include "report/base/tfrxresources.h"
#include "report/base/tfrxxmldocument.h"
#include "report/base/tfrxxmlitem.h"
#include "report/base/tfrxxmlwriter.h"
#include "report/model/tfrxclassregistry.h"
#include "report/model/tfrxpropertywriter.h"
#include "report/model/tfrxreport.h"

#include <memory>

TfrxXMLSerializer::TfrxXMLSerializer(QIODevice *stream) : m_stream(stream) {}

TfrxXMLSerializer::~TfrxXMLSerializer() = default;

// --- attributes

QString TfrxXMLSerializer::WriteProperties(QObject *obj, const QString &prefix)
{
    // Makes a fresh writer for each call, with Owner and WriteDefaults as they stand at that
    // moment.
    return TfrxPropertyWriter(Owner, WriteDefaults ? TfrxWriteDefaults::Yes : TfrxWriteDefaults::No)
        .Write(obj, prefix);
}

void TfrxXMLSerializer::ReadProperties(const QString &text, QObject *obj)
{
    m_reader.Read(text, obj);
}

TfrxPropertyPairs TfrxXMLSerializer::SplitProperties(const QString &text)
{
    return TfrxPropertyReader::Split(text);
}

TfrxCompiledObjectText TfrxXMLSerializer::CompileObjectText(const QString &text)
{
    return TfrxPropertyReader::Compile(text);
}

// --- trees

void TfrxXMLSerializer::WriteComponentTree(TfrxComponent *component, TfrxWithChildren children, TfrxXMLItem *item)
{
    if (!component)
        return;
    // The first component written becomes Owner when none is set yet, and stays Owner for later
    // calls.
    if (!Owner)
        Owner = component;
    if (item) {
        writeElement(component, children, item);
        return;
    }
    // Only a call without an element makes a document and saves it to the stream; nested elements
    // go into the item they are given.
    TfrxXMLDocument doc;
    doc.SetIndented(TfrxXMLIndent::Indented);
    writeElement(component, children, doc.Root());
    doc.SaveToStream(m_stream);
}

void TfrxXMLSerializer::writeElement(TfrxComponent *component, TfrxWithChildren children, TfrxXMLItem *item)
{
    item->SetElementName(QLatin1String(component->metaObject()->className()));
    item->SetAttrText(QLatin1String("Name=\"") + EscapeXML(component->Name()) + QLatin1Char('"')
                      + WriteProperties(component));
    if (auto *report = qobject_cast<TfrxReport *>(component)) {
        for (const auto &[name, list] : report->Collections()) {
            if (list->Count() == 0)
                continue;
            TfrxXMLItem *listItem = item->Add(name);
            for (int i = 0; i < list->Count(); ++i)
                listItem->Add(QStringLiteral("item"))->SetAttrText(WriteProperties(list->ItemAt(i)).mid(1));
        }
    }
    // Children are always written with all their descendants, whatever the caller asked for the
    // top element.
    if (children == TfrxWithChildren::Yes)
        for (TfrxComponent *child : component->Objects())
            writeElement(child, TfrxWithChildren::Yes, item->Add());
}

void TfrxXMLSerializer::ReadComponentTree(TfrxComponent *root, TfrxXMLItem *item, TfrxFindExisting find)
{
    if (!root)
        return;
    std::unique_ptr<TfrxXMLDocument> doc;
    if (!item) {
        doc = std::make_unique<TfrxXMLDocument>();
        doc->LoadFromStream(m_stream);
        item = doc->Root();
    }
    // Unlike writing, every read replaces Owner with root.
    Owner = root;
    QList<TfrxComponent *> loaded;
    readElement(nullptr, root, item, find, 0, loaded);
    // References are resolved once, after every element, so an attribute may name a component that
    // appears later in the document.
    m_reader.ResolveReferences(Owner);
    // Components leave loading in reading order, parents before their children; reports get no
    // Loaded call.
    for (TfrxComponent *c : std::as_const(loaded)) {
        c->SetLoading(false);
        if (!qobject_cast<TfrxReport *>(c))
            c->Loaded();
    }
}

void TfrxXMLSerializer::readElement(TfrxComponent *parent, TfrxComponent *target, TfrxXMLItem *item,
                                    TfrxFindExisting find, int depth, QList<TfrxComponent *> &loaded)
{
    const QString &className = item->ElementName();
    // Depth starts at 0 for the root element, so an element at depth 65 and everything below it
    // are dropped with one error line.
    if (depth > MaxDepth) {
        m_errors.Add(parent, QStringLiteral("İç içe nesne sınırı aşıldı: ") + className);
        return;
    }

    // Collections are recognised only among a report's child elements, by name ignoring case. The
    // list is cleared and refilled from its "item" children, and any other children are ignored.
    if (!target) {
        if (auto *report = qobject_cast<TfrxReport *>(parent)) {
            for (const auto &[name, list] : report->Collections()) {
                if (name.compare(className, Qt::CaseInsensitive) != 0)
                    continue;
                list->Clear();
                for (qsizetype i = 0; i < item->Count(); ++i)
                    if (item->Item(i)->ElementName().compare(QLatin1String("item"), Qt::CaseInsensitive) == 0)
                        ReadProperties(item->Item(i)->AttrText(), list->AddItem());
                return;
            }
        }
    }

    const QMetaObject *cls = TfrxClassRegistry::Find(className);
    // The root element, which has a target, may name any registered class; every descendant must
    // be a component.
    if (!cls || (!target && !cls->inherits(&TfrxComponent::staticMetaObject))) {
        // Not a class a tree can hold: the element and everything in it is left out.
        m_errors.AddLine(EngineTexts()->GetText(QStringLiteral("xrCantFindClass")) + QLatin1Char(' ') + className);
        return;
    }

    TfrxComponent *obj = target;
    if (!obj && find == TfrxFindExisting::Yes) {
        // Names are looked up within Owner's report, or within Owner itself when it belongs to
        // none; an element without a Name always creates a new component.
        const TfrxComponent *scope = Owner->OwnerReport() ? static_cast<TfrxComponent *>(Owner->OwnerReport()) : Owner;
        const QString name = item->GetAttr(QStringLiteral("Name"));
        if (!name.isEmpty())
            obj = scope->FindObject(name);
    }
    const bool created = !obj;
    // A creation that fails or yields no component drops the element and its children without an
    // error line.
    if (!obj)
        obj = qobject_cast<TfrxComponent *>(TfrxClassRegistry::Create(cls, parent));
    if (!obj)
        return;

    obj->SetLoading(true);
    ReadProperties(item->AttrText(), obj);
    // Only a newly created component that still has no name after its attributes gets one; a
    // failure is reported and the component is kept.
    if (created && obj->Name().isEmpty()) {
        try {
            obj->MakeUniqueName();
        } catch (const LoderaError &e) {
            m_errors.Add(obj, e.message());
        }
    }
    // Added before its children are read, which gives the list its parent-first order.
    loaded.append(obj);
    for (qsizetype i = 0; i < item->Count(); ++i)
        readElement(obj, nullptr, item->Item(i), find, depth + 1, loaded);
}

// --- single objects

QString TfrxXMLSerializer::ObjectToText(QObject *obj)
{
    if (!obj)
        return {};
    // No separator is added here; the attribute text already begins with one.
    return QLatin1String(obj->metaObject()->className()) + WriteProperties(obj);
}

template <class Read>
QObject *TfrxXMLSerializer::buildObject(TfrxComponent *owner, const QMetaObject *cls, const QString &className,
                                        const Read &read)
{
    // A class missing from the registry and one the registry fails to create both report the same
    // message.
    if (!cls)
        throw LoderaError(QStringLiteral("Class %1 not found").arg(className));
    QObject *obj = TfrxClassRegistry::Create(cls, owner);
    if (!obj)
        throw LoderaError(QStringLiteral("Class %1 not found").arg(className));
    // A null owner keeps the Owner left by an earlier call, so references still resolve against
    // it.
    if (owner)
        Owner = owner;
    auto *component = qobject_cast<TfrxComponent *>(obj);
    if (component)
        component->SetLoading(true);
    // The object stays loading while its attributes are read, and references resolve before
    // loading ends.
    read(obj);
    m_reader.ResolveReferences(Owner);
    if (component) {
        component->SetLoading(false);
        if (!qobject_cast<TfrxReport *>(component))
            component->Loaded();
    }
    return obj;
}

QObject *TfrxXMLSerializer::ObjectFromText(TfrxComponent *owner, const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return nullptr;
    // The class name runs up to the first blank and the attributes follow it; text without a blank
    // is a class with no attributes.
    const qsizetype space = t.indexOf(QLatin1Char(' '));
    const QString className = space < 0 ? t : t.left(space);
    return buildObject(owner, TfrxClassRegistry::Find(className), className,
                       [&](QObject *obj) { m_reader.Read(space < 0 ? QString() : t.mid(space + 1), obj); });
}

QObject *TfrxXMLSerializer::ObjectFromText(TfrxComponent *owner, const TfrxCompiledObjectText &head, const QString &tail)
{
    // A head compiled from empty text names no class, so the tail is read as a whole object text
    // instead.
    if (head.ClassName().isEmpty())
        return ObjectFromText(owner, tail);
    return buildObject(owner, head.Class(), head.ClassName(), [&](QObject *obj) {
        // The head's pairs are applied before the tail's, so a tail attribute that sets the same
        // member is applied later.
        m_reader.Read(head, obj);
        m_reader.Read(tail.trimmed(), obj);
    });
}

void TfrxXMLSerializer::WriteShortElement(QObject *obj)
{
    // A flat writer, flushed at once so the element reaches the stream before the writer goes
    // away.
    TfrxXMLWriter writer(m_stream, TfrxXMLIndent::Flat);
    writer.Write(QLatin1Char('<') + ObjectToText(obj) + QLatin1String("/>"));
    writer.Flush();
}
