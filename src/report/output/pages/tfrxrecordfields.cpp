/*
 * Encodes and decodes record bodies. The writer appends one tag byte per field, with the field's
 * number in the low six bits and a per-type hint in bit 6, followed by a varint, a raw double or
 * length-prefixed bytes. The reader walks the same layout back into TfrxRecordValue. Both sides
 * look up a field's value type in one table indexed by the field's ordinal, so they agree only
 * while that table and the enumeration list fields in the same order.
 */
#include "report/output/pages/tfrxrecordfields.h"

#include "report/output/pages/tfrxtexttable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

constexpr quint8 FieldMask = 0x3F;
constexpr quint8 ValueBit = 0x40;

using F = TfrxFieldType;

// Entry i must describe field i of TfrxRecordField; the static_asserts below catch a length
// mismatch but not two swapped entries.
const TfrxRecordFieldInfo kFields[] = {
    {QLatin1String("l"), F::Real},
    {QLatin1String("t"), F::Real},
    {QLatin1String("w"), F::Real},
    {QLatin1String("h"), F::Real},
    {QLatin1String("Visible"), F::Flag},
    {QLatin1String("Font.Name"), F::Text},
    {QLatin1String("Font.Size"), F::Integer},
    {QLatin1String("Font.Color"), F::Integer},
    {QLatin1String("Font.Style"), F::Integer},
    {QLatin1String("Font.Charset"), F::Integer},
    {QLatin1String("ParentFont"), F::Flag},
    {QLatin1String("Tag"), F::Integer},
    {QLatin1String("BrushStyle"), F::Integer},
    {QLatin1String("Align"), F::Integer},
    {QLatin1String("Color"), F::Integer},
    {QLatin1String("Frame.Color"), F::Integer},
    {QLatin1String("Frame.DropShadow"), F::Flag},
    {QLatin1String("Frame.ShadowColor"), F::Integer},
    {QLatin1String("Frame.ShadowWidth"), F::Real},
    {QLatin1String("Frame.Style"), F::Integer},
    {QLatin1String("Frame.Typ"), F::Integer},
    {QLatin1String("Frame.Width"), F::Real},
    {QLatin1String("Cursor"), F::Integer},
    {QLatin1String("Printable"), F::Flag},
    {QLatin1String("TagStr"), F::Text},
    {QLatin1String("URL"), F::Text},
    {QLatin1String("AutoWidth"), F::Flag},
    {QLatin1String("CharSpacing"), F::Real},
    {QLatin1String("GapX"), F::Real},
    {QLatin1String("GapY"), F::Real},
    {QLatin1String("HAlign"), F::Integer},
    {QLatin1String("Highlight.Active"), F::Flag},
    {QLatin1String("LineSpacing"), F::Real},
    {QLatin1String("x"), F::Text},
    {QLatin1String("ParagraphGap"), F::Real},
    {QLatin1String("Rotation"), F::Integer},
    {QLatin1String("RTLReading"), F::Flag},
    {QLatin1String("Underlines"), F::Flag},
    {QLatin1String("VAlign"), F::Integer},
    {QLatin1String("WordWrap"), F::Flag},
    {QLatin1String("Shape"), F::Integer},
    {QLatin1String("Picture.PropData"), F::Bytes},
};
static_assert(std::size(kFields) == size_t(TfrxRecordField::Count));
static_assert(TfrxRecordFields::Count <= FieldMask);

// Zig-zag keeps small magnitudes small in a varint: 0→0, -1→1, 1→2, -2→3; unzigzag reverses it,
// e.g. 3 gives (3>>1)=1 XOR -1 = -2.
quint64 zigzag(qint64 v) { return (quint64(v) << 1) ^ quint64(v >> 63); }
qint64 unzigzag(quint64 v) { return qint64(v >> 1) ^ -qint64(v & 1); }

void putTag(QByteArray &out, TfrxRecordField field, bool bit)
{
    // Bit 7 stays clear, and the reader masks with FieldMask, so only the low six bits select the
    // field.
    out.append(char(quint8(field) | (bit ? ValueBit : 0)));
}

} // namespace

const TfrxRecordFieldInfo &TfrxRecordFields::Info(TfrxRecordField field)
{
    // A field number at or past Count, Count itself included, is clamped to the last entry.
    return kFields[qMin(int(field), Count - 1)];
}

TfrxRecordField TfrxRecordFields::FromAttribute(QStringView name)
{
    // Linear scan in field order; the first exact match wins.
    for (int i = 0; i < Count; ++i)
        if (name == kFields[i].Attribute)
            return TfrxRecordField(i);
    return TfrxRecordField::Count;
}

double TfrxRecordFields::TextRounded(double value)
{
    // As frxFloatToStr writes it (15 significant digits; no sign for zero)
    // and StrToFloatAny reads it back.
    if (!std::isfinite(value))
        return value;
    // Zero of either sign comes back as +0.
    if (value == 0)
        return 0;
    char buf[40];
    // Precision 14 in scientific form gives one digit before the point and fourteen after, 15
    // significant digits: 1/3 is written 3.33333333333333e-01 and reads back as 0.333333333333333,
    // not as 1/3.
    const auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    // back starts as the input, so a failed parse returns the value unchanged.
    double back = value;
    std::from_chars(buf, written.ptr, back, std::chars_format::scientific);
    return back;
}

// --- writing

void TfrxRecordBodyWriter::PutVarint(QByteArray &out, quint64 v)
{
    // Seven bits per byte, lowest first, with the high bit set on every byte but the last: 300
    // becomes 0xAC 0x02. A 64-bit value takes at most ten bytes.
    while (v >= 0x80) {
        out.append(char((v & 0x7F) | 0x80));
        v >>= 7;
    }
    out.append(char(v));
}

void TfrxRecordBodyWriter::PutText(QByteArray &out, const QString &text)
{
    const qsizetype n = text.size();
    const QChar *src = text.constData();
    qsizetype i = 0;
    // Looks for the first non-ASCII code unit. An all-ASCII text has as many bytes as code units,
    // so it is copied unit by unit without a UTF-8 conversion.
    while (i < n && src[i].unicode() < 0x80)
        ++i;
    if (i < n) {
        const QByteArray utf8 = text.toUtf8();
        // The length prefix counts UTF-8 bytes, not QChars, so the reader can slice the body
        // without decoding it.
        PutVarint(out, quint64(utf8.size()));
        out.append(utf8);
        return;
    }
    PutVarint(out, quint64(n));
    const qsizetype at = out.size();
    out.resize(at + n);
    char *dst = out.data() + at;
    for (qsizetype k = 0; k < n; ++k)
        dst[k] = char(src[k].unicode());
}

void TfrxRecordBodyWriter::Real(TfrxRecordField field, double value)
{
    RoundedReal(field, TfrxRecordFields::TextRounded(value));
}

void TfrxRecordBodyWriter::RoundedReal(TfrxRecordField field, double value)
{
    // Whole numbers of a sensible size go as numbers; -0 cannot occur here.
    if (value >= -1e15 && value <= 1e15 && value == std::trunc(value)) {
        // Whole values within ±1e15 are exact both as a double and as a qint64, and go as a
        // zig-zag varint with bit 6 set: 12.0 is the tag plus the single byte 0x18. NaN and
        // infinities fail the range test and take the 8-byte form.
        putTag(m_out, field, true);
        PutVarint(m_out, zigzag(qint64(value)));
        return;
    }
    putTag(m_out, field, false);
    char bytes[8];
    std::memcpy(bytes, &value, 8);
    // The 8 bytes are little-endian in the body, so big-endian hosts reverse them; the reader does
    // the same.
    if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
        std::reverse(bytes, bytes + 8);
    m_out.append(bytes, 8);
}

void TfrxRecordBodyWriter::Integer(TfrxRecordField field, qint64 value)
{
    // Bit 6 carries nothing for integers and is written clear.
    putTag(m_out, field, false);
    PutVarint(m_out, zigzag(value));
}

void TfrxRecordBodyWriter::Flag(TfrxRecordField field, bool value)
{
    // A flag has no payload: its value is bit 6 of the tag.
    putTag(m_out, field, value);
}

void TfrxRecordBodyWriter::Text(TfrxRecordField field, const QString &value)
{
    // When Share returns a number of zero or more, the text is in the table and only that number
    // is written. A -1, or having no table, writes the text inline.
    const int shared = m_texts ? m_texts->Share(value) : -1;
    putTag(m_out, field, shared >= 0);
    if (shared >= 0)
        PutVarint(m_out, quint64(shared));
    else
        PutText(m_out, value);
}

void TfrxRecordBodyWriter::Bytes(TfrxRecordField field, QByteArrayView value)
{
    putTag(m_out, field, false);
    // An empty value is the tag plus a single zero length byte.
    PutVarint(m_out, quint64(value.size()));
    m_out.append(value.data(), value.size());
}

// --- reading

QString TfrxRecordValue::Text() const
{
    // A shared text is looked up by its number; with no table it comes back empty.
    if (Shared)
        return Texts ? Texts->Text(quint64(Integer)) : QString();
    // Inline texts are decoded as UTF-8, which also covers the ASCII bytes PutText copied
    // straight.
    return QString::fromUtf8(Data);
}

bool TfrxRecordBodyReader::GetVarint(QByteArrayView data, qsizetype &pos, quint64 &v)
{
    v = 0;
    // Reads at most ten bytes (shifts 0 to 63). Running out of data, or a tenth byte still marked
    // as continued, returns false, with pos already past what was read.
    for (int shift = 0; shift < 64; shift += 7) {
        if (pos >= data.size())
            return false;
        const auto b = quint8(data[pos++]);
        v |= quint64(b & 0x7F) << shift;
        if (!(b & 0x80))
            return true;
    }
    return false;
}

bool TfrxRecordBodyReader::Next(TfrxRecordValue &value)
{
    if (m_pos >= m_body.size())
        return false;
    // FieldStart and Position bracket the field read last, its tag included.
    m_fieldStart = m_pos;
    const auto tag = quint8(m_body[m_pos++]);
    const int id = tag & FieldMask;
    // An unknown field number stops the walk: the position jumps to the end, so every later call
    // also returns false.
    if (id >= TfrxRecordFields::Count) {
        m_pos = m_body.size();
        return false;
    }
    // Members the field's type does not use (Real for an integer, Integer for a real, Data for a
    // flag) keep whatever the previous field left in them.
    value.Field = TfrxRecordField(id);
    value.Shared = false;
    value.Texts = m_texts;
    const bool bit = tag & ValueBit;
    quint64 v = 0;
    switch (kFields[id].Type) {
    case F::Flag:
        value.Integer = bit ? 1 : 0;
        return true;
    case F::Integer:
        if (!GetVarint(m_body, m_pos, v))
            break;
        value.Integer = unzigzag(v);
        return true;
    case F::Real:
        if (bit) {
            if (!GetVarint(m_body, m_pos, v))
                break;
            // A whole real was written only within ±1e15, so converting the integer back gives the
            // same double.
            value.Real = double(unzigzag(v));
            return true;
        }
        if (m_body.size() - m_pos < 8)
            break;
        {
            char bytes[8];
            std::memcpy(bytes, m_body.data() + m_pos, 8);
            if constexpr (Q_BYTE_ORDER == Q_BIG_ENDIAN)
                std::reverse(bytes, bytes + 8);
            std::memcpy(&value.Real, bytes, 8);
        }
        m_pos += 8;
        return true;
    case F::Text:
        if (bit) {
            if (!GetVarint(m_body, m_pos, v))
                break;
            value.Shared = true;
            value.Integer = qint64(v);
            value.Data = {};
            return true;
        }
        [[fallthrough]];
    case F::Bytes:
        // Inline text and bytes share one layout; a length beyond what remains counts as a broken
        // body.
        if (!GetVarint(m_body, m_pos, v) || v > quint64(m_body.size() - m_pos))
            break;
        // Data is a view into the body, not a copy, and is valid only while the body's storage is.
        value.Data = m_body.sliced(m_pos, qsizetype(v));
        m_pos += qsizetype(v);
        return true;
    }
    // A truncated value ends the walk the same way an unknown tag does.
    m_pos = m_body.size();
    return false;
}
