/*
 * Converts between record bodies and attribute text. AttrText reads each field and writes
 * name="value" pairs joined by single blanks, using ValueText. ToFields parses such text into
 * fields through TfrxRecordBodyWriter, then keeps them only if AttrText of the new fields
 * reproduces the input exactly.
 */
#include "report/output/pages/tfrxrecordtext.h"

#include "platform/loderaerror.h"
#include "report/base/frxfloat.h"
#include "report/base/frxxmlescape.h"
#include "report/output/pages/tfrxrecordfields.h"

#include <bitset>

QString TfrxRecordText::ValueText(const TfrxRecordValue &value)
{
    switch (value.Type()) {
    case TfrxFieldType::Real:
        return frxFloatToStr(value.Real);
    case TfrxFieldType::Integer:
        return QString::number(value.Integer);
    case TfrxFieldType::Flag:
        return value.Flag() ? QStringLiteral("1") : QStringLiteral("0");
    case TfrxFieldType::Text:
        return EscapeXML(value.Text());
    case TfrxFieldType::Bytes:
        // Upper-case hexadecimal, two characters per byte; ToFields accepts only this form.
        return QString::fromLatin1(value.Data.toByteArray().toHex().toUpper());
    }
    return {};
}

QString TfrxRecordText::AttrText(QByteArrayView body, const TfrxTextTable *texts)
{
    QString out;
    TfrxRecordBodyReader reader(body, texts);
    TfrxRecordValue v;
    // A body that stops at a broken field yields the text of the fields before it.
    while (reader.Next(v)) {
        if (!out.isEmpty())
            out += QLatin1Char(' ');
        out += TfrxRecordFields::Info(v.Field).Attribute;
        out += QLatin1String("=\"");
        out += ValueText(v);
        out += QLatin1Char('"');
    }
    return out;
}

bool TfrxRecordText::ToFields(const QString &attrs, QByteArray &body, TfrxTextTable *texts)
{
    const qsizetype start = body.size();
    // Undoes only the bytes appended here; whatever body held before start is kept.
    const auto fail = [&] {
        body.truncate(start);
        return false;
    };
    TfrxRecordBodyWriter w(body, texts);
    // A second occurrence of a field fails, since a body holds each field once.
    std::bitset<TfrxRecordFields::Count> seen;
    const qsizetype n = attrs.size();
    qsizetype pos = 0;
    while (pos < n) {
        const qsizetype eq = attrs.indexOf(QLatin1Char('='), pos);
        if (eq < 0 || eq + 1 >= n || attrs[eq + 1] != QLatin1Char('"'))
            return fail();
        const qsizetype close = attrs.indexOf(QLatin1Char('"'), eq + 2);
        if (close < 0)
            return fail();
        // The name runs from pos to the '='. The value ends at the next quote, since an escaped
        // value holds none.
        const TfrxRecordField field = TfrxRecordFields::FromAttribute(QStringView(attrs).sliced(pos, eq - pos));
        if (field == TfrxRecordField::Count || seen[size_t(field)])
            return fail();
        seen.set(size_t(field));
        const QString value = attrs.sliced(eq + 2, close - eq - 2);
        switch (TfrxRecordFields::Info(field).Type) {
        case TfrxFieldType::Real:
            try {
                w.Real(field, StrToFloatAny(value));
            } catch (const LoderaError &) {
                return fail();
            }
            break;
        case TfrxFieldType::Integer: {
            // Members of these fields are ints: a wider number does not apply.
            bool ok = false;
            // toInt reads decimal and rejects anything outside int.
            const int v = value.toInt(&ok);
            if (!ok)
                return fail();
            w.Integer(field, v);
            break;
        }
        case TfrxFieldType::Flag:
            if (value != QLatin1String("1") && value != QLatin1String("0"))
                return fail();
            w.Flag(field, value == QLatin1String("1"));
            break;
        case TfrxFieldType::Text:
            w.Text(field, UnescapeXML(value));
            break;
        case TfrxFieldType::Bytes: {
            const QByteArray hex = value.toLatin1();
            const QByteArray bytes = QByteArray::fromHex(hex);
            // Lower-case digits, odd lengths and non-hex characters do not re-encode to the same
            // text, so they fail here.
            if (bytes.toHex().toUpper() != hex)
                return fail();
            w.Bytes(field, bytes);
            break;
        }
        }
        pos = close + 1;
        if (pos < n) {
            // Pairs are separated by exactly one blank; a trailing blank also fails.
            if (attrs[pos] != QLatin1Char(' '))
                return fail();
            ++pos;
            if (pos == n)
                return fail();
        }
    }
    // The fields stand for the text only when they give it back.
    if (AttrText(QByteArrayView(body).sliced(start), texts) != attrs)
        return fail();
    // An empty text passes, with nothing appended.
    return true;
}
