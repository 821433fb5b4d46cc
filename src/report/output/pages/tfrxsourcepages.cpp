/*
 * Keeps the store's deep copies of source pages and, for each copied object, a TfrxSourceObject
 * with its alias, template text and compiled form, page index and band number. Objects can be
 * found by their copy pointer, by their template pointer (only until EndLinks) and by a number
 * from the name table that Intern fills; m_nameObject maps each number to an object index or -1. A
 * page is either copied from a template page (CopyTemplatePage, then CopyTemplateObject for
 * objects added later to the last page) or read from a file (AddLoadedPage, then AddAlias). The
 * per-page lists stay parallel by index, and Clear deletes the owned pages.
 */
#include "report/output/pages/tfrxsourcepages.h"

#include "platform/loderaerror.h"
#include "report/base/tfrxxmldocument.h"
#include "report/base/tfrxxmlitem.h"
#include "report/model/tfrxband.h"
#include "report/model/tfrxclassregistry.h"
#include "report/model/tfrxreportpage.h"
#include "report/model/tfrxxmlserializer.h"
#include "report/output/pages/tfrxdifferencerecord.h"

#include <QBuffer>

TfrxSourcePages::~TfrxSourcePages()
{
    Clear();
}

void TfrxSourcePages::addPage(TfrxReportPage *page, const TfrxComponent *templatePage)
{
    // m_pages, m_pageTemplates and m_pageMembers grow together, so one index addresses all three;
    // the members slot starts empty.
    m_pages.append(page);
    m_pageTemplates.append(templatePage);
    m_pageMembers.emplace_back();
}

TfrxXMLItem *TfrxSourcePages::PageMembers(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    std::unique_ptr<TfrxXMLDocument> &members = m_pageMembers[size_t(index)];
    // Built once and cached. A build that threw leaves the slot empty, so the next call tries
    // again. The element belongs to the cache and lives until Clear.
    if (members)
        return members->Root();
    // What AssignFrom(page, without children) would write and read back: all
    // members, defaults too, no name, through the indented text.
    TfrxReportPage *page = m_pages[index];
    try {
        TfrxXMLDocument written;
        written.SetIndented(TfrxXMLIndent::Indented);
        TfrxXMLSerializer writer;
        writer.WriteDefaults = true;
        writer.WriteComponentTree(page, TfrxWithChildren::No, written.Root());
        written.Root()->SetAttr(QStringLiteral("Name"), QString());
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        written.SaveToStream(&buffer);
        // Rewinding first makes the load read back exactly what was just saved.
        buffer.seek(0);
        members = std::make_unique<TfrxXMLDocument>();
        members->LoadFromStream(&buffer);
    } catch (const LoderaError &) {
        members.reset();
    }
    return members ? members->Root() : nullptr;
}

int TfrxSourcePages::IndexOfTemplate(const TfrxComponent *templatePage) const
{
    // lastIndexOf gives the most recent copy of a template page copied more than once.
    return int(m_pageTemplates.lastIndexOf(templatePage));
}

QString TfrxSourcePages::templateText(TfrxComponent *copy) const
{
    // Classes that take only the full form keep just their class name as template text.
    if (TfrxDifferenceRecord::FullFormOnly(copy))
        return QString::fromLatin1(copy->metaObject()->className());
    TfrxXMLSerializer s;
    return s.ObjectToText(copy);
}

int TfrxSourcePages::addObject(TfrxComponent *copy, const TfrxComponent *templ, int pageIndex, const QString &alias)
{
    TfrxSourceObject o;
    o.Copy = copy;
    o.Template = templ;
    o.Alias = alias;
    o.TemplateText = templateText(copy);
    o.TemplateCompiled = TfrxXMLSerializer::CompileObjectText(o.TemplateText);
    o.PageIndex = pageIndex;
    if (const auto *band = qobject_cast<const TfrxBand *>(copy))
        o.BandNumber = band->BandNumber();
    // The object's index is its position in m_objects, which both pointer maps and the name table
    // store.
    const int index = int(m_objects.size());
    m_objects.append(o);
    m_byCopy.insert(copy, index);
    // Objects without a template, such as those of loaded pages, are found only by copy or by
    // name.
    if (templ)
        m_byTemplate.insert(templ, index);
    if (!alias.isEmpty()) {
        // Intern runs after the copy is in m_byCopy, and the name's object is then set to this
        // index whatever Intern found.
        const int id = Intern(alias);
        m_objects[index].NameId = id;
        m_nameObject[id] = index;
    }
    return index;
}

namespace {

QString baseLetter(const TfrxComponent *copy)
{
    // Bands take "b"; other objects take the first letter of their name prefix in lower case, or
    // "v" when they have none.
    if (qobject_cast<const TfrxBand *>(copy))
        return QStringLiteral("b");
    const QString prefix = copy->NamePrefix();
    return prefix.isEmpty() ? QStringLiteral("v") : prefix.left(1).toLower();
}

} // namespace

void TfrxSourcePages::CopyTemplatePage(TfrxReportPage *templatePage)
{
    if (!templatePage)
        return;
    // The copy has no parent; the store owns it and deletes it in Clear.
    auto *copy = new TfrxReportPage(nullptr);
    try {
        copy->AssignFrom(templatePage, TfrxWithChildren::Yes);
        copy->SetName(templatePage->Name());
    } catch (const LoderaError &) {
        // A copy that could not take everything still serves for what it took.
    }
    const int pageIndex = int(m_pages.size());
    addPage(copy, templatePage);

    const QList<TfrxComponent *> templ = templatePage->AllObjects();
    const QList<TfrxComponent *> copies = copy->AllObjects();
    // Source names have the form "Page<N>.<object name>", where N is the new page's index, e.g.
    // "Page2.Memo1" on the third page; AddAlias parses the same form.
    const QString prefix = QStringLiteral("Page%1.").arg(pageIndex);
    for (qsizetype i = 0; i < copies.size() && i < templ.size(); ++i) {
        TfrxComponent *c = copies[i];
        // Both trees are walked in step; a class that did not copy breaks the
        // step, and the remaining objects are recorded in full instead.
        if (c->metaObject() != templ[i]->metaObject())
            break;
        const QString alias = m_dictionary.AddNew(baseLetter(c), prefix + c->Name(), c);
        addObject(c, templ[i], pageIndex, alias);
    }
}

void TfrxSourcePages::CopyTemplateObject(TfrxComponent *obj)
{
    // An object already recorded as a template is not copied twice; without a page there is
    // nothing to attach the copy to.
    if (!obj || m_pages.isEmpty() || m_byTemplate.contains(obj))
        return;
    TfrxReportPage *page = m_pages.last();
    // The copy is parented to the last page; a class the registry cannot create is skipped.
    auto *copy = qobject_cast<TfrxComponent *>(TfrxClassRegistry::Create(obj->metaObject(), page));
    if (!copy)
        return;
    try {
        copy->AssignFrom(obj, TfrxWithChildren::No);
    } catch (const LoderaError &) {
    }
    // The unique name is given after assigning and before the alias is built from it.
    copy->MakeUniqueName();
    const int pageIndex = int(m_pages.size()) - 1;
    const QString alias =
        m_dictionary.AddNew(baseLetter(copy), QStringLiteral("Page%1.").arg(pageIndex) + copy->Name(), copy);
    addObject(copy, obj, pageIndex, alias);
}

void TfrxSourcePages::AddLoadedPage(TfrxReportPage *page)
{
    const int pageIndex = int(m_pages.size());
    addPage(page, nullptr);
    // Loaded objects have no template and no alias yet, and so no name id until AddAlias.
    for (TfrxComponent *c : page->AllObjects())
        addObject(c, nullptr, pageIndex, QString());
}

bool TfrxSourcePages::AddAlias(const QString &alias, const QString &sourceName)
{
    if (alias.isEmpty() || !sourceName.startsWith(QLatin1String("Page")))
        return false;
    const qsizetype dot = sourceName.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    bool ok = false;
    // For "Page3.Memo1" the characters between "Page" and the first dot give index 3, and "Memo1"
    // is looked up on that page.
    const int pageIndex = sourceName.mid(4, dot - 4).toInt(&ok);
    if (!ok || pageIndex < 0 || pageIndex >= m_pages.size())
        return false;
    TfrxComponent *obj = m_pages[pageIndex]->FindObject(sourceName.mid(dot + 1));
    const auto it = m_byCopy.constFind(obj);
    // The object must exist on that page and be one the store recorded.
    if (!obj || it == m_byCopy.constEnd())
        return false;
    m_dictionary.Add(alias, sourceName, obj);
    TfrxSourceObject &o = m_objects[*it];
    o.Alias = alias;
    o.NameId = Intern(alias);
    // The alias's name id now leads to this object, whatever Intern found for it.
    m_nameObject[o.NameId] = *it;
    return true;
}

const TfrxSourceObject *TfrxSourcePages::OfTemplate(const TfrxComponent *obj) const
{
    const auto it = m_byTemplate.constFind(obj);
    // The pointer is into m_objects and stays valid only until the next object is added, since
    // appending may move the list's storage.
    return it == m_byTemplate.constEnd() ? nullptr : &m_objects[*it];
}

const TfrxSourceObject *TfrxSourcePages::OfCopy(const TfrxComponent *copy) const
{
    const auto it = m_byCopy.constFind(copy);
    return it == m_byCopy.constEnd() ? nullptr : &m_objects[*it];
}

int TfrxSourcePages::Intern(const QString &name)
{
    const auto it = m_nameIds.constFind(name);
    // A name interned before keeps its number.
    if (it != m_nameIds.constEnd())
        return *it;
    const int id = int(m_names.size());
    m_names.append(name);
    int object = -1;
    // A name read from a file may be an alias in another case.
    if (TfrxComponent *copy = m_dictionary.GetObject(name))
        object = m_byCopy.value(copy, -1);
    // -1 when no recorded copy carries that name, e.g. the class name of an object with no source.
    m_nameObject.append(object);
    m_nameIds.insert(name, id);
    return id;
}

void TfrxSourcePages::EndLinks()
{
    // From here on OfTemplate finds nothing, and IndexOfTemplate matches no real template page.
    m_byTemplate.clear();
    for (TfrxSourceObject &o : m_objects)
        o.Template = nullptr;
    for (const TfrxComponent *&t : m_pageTemplates)
        t = nullptr;
}

void TfrxSourcePages::Clear()
{
    // Deletes the owned copy pages; pointers from Page, OfCopy and PageMembers are invalid
    // afterwards.
    qDeleteAll(m_pages);
    m_pages.clear();
    m_pageMembers.clear();
    m_pageTemplates.clear();
    m_objects.clear();
    m_byTemplate.clear();
    m_byCopy.clear();
    m_names.clear();
    m_nameObject.clear();
    m_nameIds.clear();
    m_dictionary.Clear();
}
