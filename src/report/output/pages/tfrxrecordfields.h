#pragma once
// The members a difference record can carry, and their packed encoding.
//
// A recorded object that has a source object is kept as the members in which
// it differs from that source, each as a typed value: a field. The fields are
// the members a run can change (geometry, visibility, font, and per class what
// scripts, highlights and data set); TfrxDifferenceRecord decides which of them
// an object carries. Each field has the attribute name under which it appears
// in a prepared report ("l", "Font.Name", "x", "Picture.PropData") and one of
// five value types:
//
//     Real     a float, kept as the value its attribute text reads back as
//              (15 significant digits), so that a page rebuilt from memory and
//              one rebuilt from a file have the same objects to the last bit
//     Integer  a number, enumerations and sets as their ordinals
//     Flag     true or false ("1"/"0")
//     Text     a text, unescaped
//     Bytes    binary data (a picture's image; hexadecimal as an attribute)
//
// The body of a record is its fields in the order they are written, each a tag
// byte (the field's number; bit 6 says how the value follows: for a flag it is
// the value, for a real that the value is whole, for a text that it is in the
// store's TfrxTextTable) and its value:
//
//     Real     whole: zig-zag varint; otherwise 8 bytes, little-endian double
//     Integer  zig-zag varint
//     Flag     nothing
//     Text     in the table: varint number; otherwise varint byte length, UTF-8
//     Bytes    varint byte length, the bytes
//
// A field may occur once per record. The order matters: it is the order in
// which the members are set when the object is rebuilt, and the order of the
// attributes in the prepared report.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TfrxTextTable;

enum class TfrxRecordField : quint8 {
    Left, Top, Width, Height, Visible,
    FontName, FontSize, FontColor, FontStyle, FontCharset, ParentFont, Tag,
    BrushStyle, Align, Color,
    FrameColor, FrameDropShadow, FrameShadowColor, FrameShadowWidth, FrameStyle, FrameTyp, FrameWidth,
    Cursor, Printable, TagStr, URL,
    AutoWidth, CharSpacing, GapX, GapY, HAlign, HighlightActive, LineSpacing, Text,
    ParagraphGap, Rotation, RTLReading, Underlines, VAlign, WordWrap,
    Shape, PictureData,
    Count
};

enum class TfrxFieldType : quint8 { Real, Integer, Flag, Text, Bytes };

struct TfrxRecordFieldInfo
{
    QLatin1String Attribute; // as written in a prepared report
    TfrxFieldType Type;
};

namespace TfrxRecordFields {
constexpr int Count = int(TfrxRecordField::Count);
const TfrxRecordFieldInfo &Info(TfrxRecordField field);
// The field written under that attribute name (compared exactly), or Count.
TfrxRecordField FromAttribute(QStringView name);
// The value a float's attribute text reads back as.
double TextRounded(double value);
} // namespace TfrxRecordFields

// Appends fields to a record body. With a text table, texts that recur go
// into the table (see TfrxTextTable).
class TfrxRecordBodyWriter
{
public:
    TfrxRecordBodyWriter(QByteArray &out, TfrxTextTable *texts) : m_out(out), m_texts(texts) {}

    // The value is stored as its attribute text reads back.
    void Real(TfrxRecordField field, double value);
    // A value that went through TextRounded already.
    void RoundedReal(TfrxRecordField field, double value);
    void Integer(TfrxRecordField field, qint64 value);
    void Flag(TfrxRecordField field, bool value);
    void Text(TfrxRecordField field, const QString &value);
    void Bytes(TfrxRecordField field, QByteArrayView value);

    static void PutVarint(QByteArray &out, quint64 v);
    // UTF-8, with ASCII copied straight.
    static void PutText(QByteArray &out, const QString &text);

private:
    QByteArray &m_out;
    TfrxTextTable *m_texts;
};

// One field read from a body. Text and Bytes point into the body, or a text
// is the number of a text in the table.
struct TfrxRecordValue
{
    TfrxRecordField Field = TfrxRecordField::Count;
    double Real = 0;
    qint64 Integer = 0; // a flag's value, a text's number in the table
    bool Shared = false; // the text is in the table
    QByteArrayView Data;
    const TfrxTextTable *Texts = nullptr;

    TfrxFieldType Type() const { return TfrxRecordFields::Info(Field).Type; }
    bool Flag() const { return Integer != 0; }
    QString Text() const;
    QByteArray Bytes() const { return Data.toByteArray(); }
};

// Walks the fields of a body; stops at its end or at bytes that are no field.
class TfrxRecordBodyReader
{
public:
    TfrxRecordBodyReader(QByteArrayView body, const TfrxTextTable *texts) : m_body(body), m_texts(texts) {}
    bool Next(TfrxRecordValue &value);
    // Where the field last read starts and ends in the body.
    qsizetype FieldStart() const { return m_fieldStart; }
    qsizetype Position() const { return m_pos; }

    static bool GetVarint(QByteArrayView data, qsizetype &pos, quint64 &v);

private:
    QByteArrayView m_body;
    const TfrxTextTable *m_texts;
    qsizetype m_pos = 0;
    qsizetype m_fieldStart = 0;
};
