/*
 * Turns template objects into records of an output page's data, one per visible object in
 * depth-first order, with children one depth below their parent and subreports passed through. An
 * object with a source gets a Fields record of its differences from the source's copy, or, for a
 * plain view with full detail, a Text record of all its properties plus the base fields. An object
 * without a source gets a Text record named by its class. Around this it keeps a pass mark for
 * discarding output, a buffer of cut records that PasteTail moves to a new position, and queries
 * over the stored records. m_body is a scratch buffer reused for each record.
 */
#include "report/output/pages/tfrxpagerecorder.h"

#include "platform/loderaerror.h"
#include "report/base/frxfloat.h"
#include "report/base/tfrxxmlitem.h"
#include "report/model/tfrxband.h"
#include "report/model/tfrxsubreport.h"
#include "report/model/tfrxxmlserializer.h"
#include "report/output/pages/tfrxpagetable.h"
#include "report/output/pages/tfrxrecordfields.h"
#include "report/output/pages/tfrxrecordtext.h"
#include "report/output/pages/tfrxsourcepages.h"

#include <cmath>
#include <optional>

namespace {

// What a record costs besides its name and body, as the memory check counts.
constexpr int RecordOverhead = 52;

// A float attribute of a text record; none when absent or no number.
std::optional<double> textValue(const QString &attrs, const QString &name)
{
    // The attribute text is parsed into a scratch element just to read one value.
    TfrxXMLItem scratch;
    scratch.SetAttrText(attrs);
    const QString v = scratch.GetAttr(name);
    // An empty value counts as absent, as well as a missing one.
    if (v.isEmpty())
        return std::nullopt;
    try {
        return StrToFloatAny(v);
    } catch (const LoderaError &) {
        return std::nullopt;
    }
}

// A float field of a Fields record; none when absent or, as its text would
// read, no number.
std::optional<double> fieldValue(QByteArrayView body, TfrxRecordField field)
{
    TfrxRecordBodyReader reader(body, nullptr);
    TfrxRecordValue v;
    // The first field of the requested kind decides. A NaN or infinite value gives none, not a
    // number.
    while (reader.Next(v))
        if (v.Field == field)
            return std::isfinite(v.Real) ? std::optional<double>(v.Real) : std::nullopt;
    return std::nullopt;
}

// Left and Top of a record moved by (dx, dy): each replaced where the record
// has it, else added at the end, Left first; an absent value counts as 0.
QString movedText(const QString &attrs, double dx, double dy, double left, double top)
{
    TfrxXMLItem scratch;
    scratch.SetAttrText(attrs);
    scratch.SetAttr(QStringLiteral("l"), frxFloatToStr(left + dx));
    scratch.SetAttr(QStringLiteral("t"), frxFloatToStr(top + dy));
    // Trimming drops the blanks around the attribute text, so the stored text has no leading
    // blank.
    return scratch.AttrText().trimmed();
}

// Body bytes outside Left and Top are copied unchanged, and those two fields are rewritten in
// place from the slice offsets. Because the writer appends to the same buffer, a missing field
// lands at the end. For example, a body of Top then Text becomes new Top, Text, then Left.
void movedFields(QByteArrayView body, double left, double top, QByteArray &out)
{
    TfrxRecordBodyWriter w(out, nullptr);
    TfrxRecordBodyReader reader(body, nullptr);
    TfrxRecordValue v;
    bool hasLeft = false;
    bool hasTop = false;
    qsizetype copied = 0;
    while (reader.Next(v)) {
        if (v.Field != TfrxRecordField::Left && v.Field != TfrxRecordField::Top)
            continue;
        out.append(body.sliced(copied, reader.FieldStart() - copied));
        copied = reader.Position();
        const bool isLeft = v.Field == TfrxRecordField::Left;
        (isLeft ? hasLeft : hasTop) = true;
        w.Real(v.Field, isLeft ? left : top);
    }
    out.append(body.sliced(copied));
    if (!hasLeft)
        w.Real(TfrxRecordField::Left, left);
    if (!hasTop)
        w.Real(TfrxRecordField::Top, top);
}

} // namespace

TfrxPageRecorder::TfrxPageRecorder(TfrxPageTable &pages, TfrxSourcePages &sources, TfrxTextTable &texts)
    : m_pages(pages), m_sources(sources), m_texts(texts)
{
}

void TfrxPageRecorder::Reset()
{
    // This forgets any cut records and the pass mark, and zeroes both counters.
    m_cut.clear();
    m_markPage = -1;
    m_markCount = 0;
    m_memoryCounter = 0;
    m_recorded = 0;
}

void TfrxPageRecorder::RecordBand(int page, TfrxComponent *band, TfrxRecordDetail detail)
{
    // A null band or a page out of range records nothing.
    if (!band || page < 0 || page >= m_pages.Count())
        return;
    recordObject(band, 0, detail, m_pages.Data(page));
}

void TfrxPageRecorder::recordObject(TfrxComponent *obj, int depth, TfrxRecordDetail detail,
                                    TfrxPreviewPageData &data)
{
    // An invisible object is skipped together with every object under it.
    if (!obj->Visible())
        return;
    // A subreport gets no record of its own; its children are recorded at the subreport's depth.
    if (qobject_cast<TfrxSubreport *>(obj)) {
        for (TfrxComponent *child : obj->Objects())
            recordObject(child, depth, detail, data);
        return;
    }
    const qsizetype before = data.ByteSize();
    int nameId;
    if (const TfrxSourceObject *source = m_sources.OfTemplate(obj)) {
        nameId = source->NameId;
        m_body.clear();
        // Only with full detail does a plain view take the text form. With BaseOnly detail it gets
        // a Fields record like any other object.
        if (detail == TfrxRecordDetail::Full && TfrxDifferenceRecord::FullFormOnly(obj)) {
            TfrxDifferenceRecord::Write(obj, source->Copy, TfrxRecordDetail::BaseOnly, m_body, nullptr);
            QString attrs = TfrxXMLSerializer().WriteProperties(obj);
            if (!m_body.isEmpty())
                attrs += QLatin1Char(' ') + TfrxRecordText::AttrText(m_body, nullptr);
            // Properties text may start with a blank, which is dropped so the stored text begins
            // with the first name.
            data.AppendText(depth, nameId, attrs.startsWith(QLatin1Char(' ')) ? attrs.mid(1) : attrs);
        } else {
            TfrxDifferenceRecord::Write(obj, source->Copy, detail, m_body, &m_texts);
            data.Append(depth, nameId, TfrxRecordForm::Fields, m_body);
        }
    } else {
        // Without a source, the class name is interned as the record's name and the full
        // properties are its body.
        nameId = m_sources.Intern(QString::fromLatin1(obj->metaObject()->className()));
        const QString attrs = TfrxXMLSerializer().WriteProperties(obj);
        data.AppendText(depth, nameId, attrs.startsWith(QLatin1Char(' ')) ? attrs.mid(1) : attrs);
    }
    // The counter adds the name length, the bytes the record added, and 52. For example, a
    // 10-character name and a 30-byte record count 92.
    m_memoryCounter += m_sources.Name(nameId).size() + (data.ByteSize() - before) + RecordOverhead;
    ++m_recorded;
    // Children are recorded after their parent, which gives the pre-order that the page builder's
    // depth chain expects.
    for (TfrxComponent *child : obj->Objects())
        recordObject(child, depth + 1, detail, data);
}

// --- passes

void TfrxPageRecorder::MarkPassStart()
{
    // The mark is the last page and its record count. With no pages it is -1, and DiscardToMark
    // then does nothing.
    m_markPage = m_pages.Count() - 1;
    m_markCount = m_markPage >= 0 ? m_pages.Data(m_markPage).Count() : 0;
}

void TfrxPageRecorder::DiscardToMark()
{
    if (m_markPage < 0)
        return;
    // Pages after the mark are dropped, and the mark page is cut back to the records it had at the
    // mark.
    m_pages.RemoveFrom(m_markPage + 1);
    m_pages.Data(m_markPage).Truncate(m_markCount);
}

// --- keeping objects together

int TfrxPageRecorder::CutTail(int page, int from)
{
    if (page < 0 || page >= m_pages.Count())
        return 0;
    TfrxPreviewPageData &data = m_pages.Data(page);
    // Cut records accumulate across calls until PasteTail. The return value is the number of
    // records left on the page.
    m_cut += data.TakeTail(from);
    return data.Count();
}

void TfrxPageRecorder::PasteTail(int page, double x, double y)
{
    // Pasting to a page out of range throws the cut records away.
    if (m_cut.isEmpty() || page < 0 || page >= m_pages.Count()) {
        m_cut.clear();
        return;
    }
    TfrxPreviewPageData &data = m_pages.Data(page);
    QByteArray moved;
    TfrxPreviewPageData::Cursor c(m_cut);
    TfrxPageRecord r;
    bool first = true;
    double dx = 0;
    double dy = 0;
    while (c.Next(r)) {
        // Only top-level records are moved; deeper records are copied unchanged.
        if (r.Depth != 0) {
            TfrxPreviewPageData::EncodeRecord(moved, r.Depth, r.NameId, r.Form, r.Body);
            continue;
        }
        const QString text = r.Form == TfrxRecordForm::Text ? QString::fromUtf8(r.Body) : QString();
        const auto valueOf = [&](TfrxRecordField field, const QString &name) {
            return r.Form == TfrxRecordForm::Text ? textValue(text, name) : fieldValue(r.Body, field);
        };
        const double left = valueOf(TfrxRecordField::Left, QStringLiteral("l")).value_or(0);
        const double top = valueOf(TfrxRecordField::Top, QStringLiteral("t")).value_or(0);
        // The first top-level record fixes the offset, which puts its Left and Top at (x, y), and
        // later ones keep their distance. For example, a first record at top 120 pasted at y 40
        // gives dy -80, so the next record moves from 150 to 70.
        if (first) {
            dx = x - left;
            dy = y - top;
            first = false;
        }
        if (r.Form == TfrxRecordForm::Text) {
            const QByteArray body = movedText(text, dx, dy, left, top).toUtf8();
            TfrxPreviewPageData::EncodeRecord(moved, 0, r.NameId, r.Form, body);
        } else {
            m_body.clear();
            movedFields(r.Body, left + dx, top + dy, m_body);
            TfrxPreviewPageData::EncodeRecord(moved, 0, r.NameId, r.Form, m_body);
        }
    }
    // The moved records go after the page's existing records.
    data.AppendPacked(moved);
    m_cut.clear();
}

// --- queries

bool TfrxPageRecorder::HasBandOutput(int page, const TfrxComponent *templateBand)
{
    if (!templateBand || page < 0 || page >= m_pages.Count())
        return false;
    const auto *band = qobject_cast<const TfrxBand *>(templateBand);
    const TfrxBandKind kind = band ? band->Kind() : TfrxBandKind::Plain;
    // Only one page footer and one column footer belong on a page, whichever
    // template band they came from.
    const bool singular = kind == TfrxBandKind::PageFooter || kind == TfrxBandKind::ColumnFooter;
    TfrxPreviewPageData::Cursor c = m_pages.Data(page).Records();
    TfrxPageRecord r;
    while (c.Next(r)) {
        const TfrxSourceObject *source = m_sources.OfName(r.NameId);
        if (!source)
            continue;
        // A record matches when it came from this template band. A page footer or column footer
        // also matches any record from a band of the same kind.
        if (source->Template == templateBand || (singular && source->BandNumber == int(kind)))
            return true;
    }
    return false;
}

double TfrxPageRecorder::LowestBandBottom(int page)
{
    if (page < 0 || page >= m_pages.Count())
        return 0;
    double lowest = 0;
    TfrxPreviewPageData::Cursor c = m_pages.Data(page).Records();
    TfrxPageRecord r;
    while (c.Next(r)) {
        const TfrxSourceObject *source = m_sources.OfName(r.NameId);
        // Records without a source, with a negative band number, or from a page footer are
        // skipped. Missing top or height fall back to the source copy's values.
        if (!source || source->BandNumber < 0 || source->BandNumber == int(TfrxBandKind::PageFooter))
            continue;
        double top, height;
        if (r.Form == TfrxRecordForm::Text) {
            const QString text = QString::fromUtf8(r.Body);
            top = textValue(text, QStringLiteral("t")).value_or(source->Copy->Top());
            height = textValue(text, QStringLiteral("h")).value_or(source->Copy->Height());
        } else {
            top = fieldValue(r.Body, TfrxRecordField::Top).value_or(source->Copy->Top());
            height = fieldValue(r.Body, TfrxRecordField::Height).value_or(source->Copy->Height());
        }
        // For example, top 100 and height 20 give 120. The result is 0 when no record counts.
        lowest = qMax(lowest, top + height);
    }
    return lowest;
}
