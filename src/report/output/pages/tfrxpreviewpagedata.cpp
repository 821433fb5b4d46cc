/*
 * Encodes and walks the packed records of one page. The head varint packs the name id and the form
 * together, the id shifted left one bit and the form in the low bit; Append, AppendText and
 * AppendPacked note the byte offset of each depth-0 record in m_top so that TakeTail can cut at an
 * object boundary. Cursor::Next decodes fields in the same order and stops at the first record
 * that runs short or past the end.
 */
#include "report/output/pages/tfrxpreviewpagedata.h"

#include "report/output/pages/tfrxrecordfields.h"
#include "report/output/pages/tfrxrecordtext.h"

QString TfrxPageRecord::AttrText(const TfrxTextTable *texts) const
{
    return Form == TfrxRecordForm::Text ? QString::fromUtf8(Body) : TfrxRecordText::AttrText(Body, texts);
}

void TfrxPreviewPageData::EncodeRecord(QByteArray &out, int depth, int nameId, TfrxRecordForm form,
                                       QByteArrayView body)
{
    TfrxRecordBodyWriter::PutVarint(out, quint32(depth));
    // nameId 5 in the Text form (1) gives head 11; Next turns 11 back into 11 >> 1 = 5 and 11 & 1
    // = 1.
    TfrxRecordBodyWriter::PutVarint(out, (quint64(quint32(nameId)) << 1) | quint64(form));
    TfrxRecordBodyWriter::PutVarint(out, quint64(body.size()));
    out.append(body.data(), body.size());
}

void TfrxPreviewPageData::Append(int depth, int nameId, TfrxRecordForm form, QByteArrayView body)
{
    if (depth == 0)
        m_top.append(quint32(m_data.size()));
    EncodeRecord(m_data, depth, nameId, form, body);
}

void TfrxPreviewPageData::AppendText(int depth, int nameId, const QString &attrs)
{
    if (depth == 0)
        m_top.append(quint32(m_data.size()));
    TfrxRecordBodyWriter::PutVarint(m_data, quint32(depth));
    TfrxRecordBodyWriter::PutVarint(m_data, (quint64(quint32(nameId)) << 1) | quint64(TfrxRecordForm::Text));
    // No body array is built: the length and the text go straight into the page's bytes through
    // PutText.
    TfrxRecordBodyWriter::PutText(m_data, attrs);
}

void TfrxPreviewPageData::AppendPacked(const QByteArray &records)
{
    // The new bytes are walked to find their depth-0 records; each record's start is the cursor
    // position after the one before, shifted by base.
    const qsizetype base = m_data.size();
    m_data.append(records);
    Cursor c(records);
    TfrxPageRecord r;
    qsizetype start = 0;
    while (c.Next(r)) {
        if (r.Depth == 0)
            m_top.append(quint32(base + start));
        start = c.Position();
    }
}

QByteArray TfrxPreviewPageData::TakeTail(int from)
{
    if (from < 0)
        from = 0;
    // A negative from takes the whole page; a from at or past the object count takes nothing and
    // leaves the page unchanged.
    if (from >= m_top.size())
        return {};
    // Children follow their parent, so cutting at object from's offset takes it with all its
    // deeper records. Objects at offsets 0, 40 and 90: TakeTail(1) returns the bytes from 40 on
    // and leaves m_top as {0}.
    const qsizetype cut = m_top[from];
    QByteArray tail = m_data.mid(cut);
    m_data.truncate(cut);
    m_top.resize(from);
    return tail;
}

void TfrxPreviewPageData::Clear()
{
    m_data.clear();
    m_top.clear();
}

void TfrxPreviewPageData::Squeeze()
{
    m_data.squeeze();
    m_top.squeeze();
}

bool TfrxPreviewPageData::Cursor::Next(TfrxPageRecord &record)
{
    quint64 depth, head, len;
    if (!TfrxRecordBodyReader::GetVarint(m_data, m_pos, depth)
        || !TfrxRecordBodyReader::GetVarint(m_data, m_pos, head)
        || !TfrxRecordBodyReader::GetVarint(m_data, m_pos, len))
        return false;
    // The length is checked against the bytes left before slicing, so a damaged record ends the
    // walk instead of reading past the end.
    if (len > quint64(m_data.size() - m_pos))
        return false;
    record.Depth = int(depth);
    record.NameId = int(head >> 1);
    record.Form = TfrxRecordForm(head & 1);
    // Body views the walked bytes and holds only while they are unchanged.
    record.Body = m_data.sliced(m_pos, qsizetype(len));
    m_pos += qsizetype(len);
    return true;
}
