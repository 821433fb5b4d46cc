/*
 * Holds a profile file as a list of raw byte lines, each with its own ending and a parsed kind,
 * name and value offset. The constructor cuts the bytes at each newline and parse classifies every
 * piece through shape. value and setValue locate a key with findKey, which walks the lines
 * tracking whether the last section header matched; find makes the same walk straight over bytes
 * without storing lines. setValue rewrites one line in place or adds lines through insertLine, and
 * toBytes joins text and endings back together.
 */
#include "platform/profiledocument.h"

#include "platform/codec1254.h"

namespace {

// No newline here: lines are already cut at it. A carriage return left inside a line is trimmed
// like a blank.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\r';
}

QStringView trimmed(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

QStringView unquoted(QStringView s)
{
    // Both ends must hold the same quote character: "'a\"" stays as it is, and a lone quote is too
    // short to be stripped.
    if (s.size() >= 2 && isQuote(s.front()) && s.back() == s.front())
        return s.sliced(1, s.size() - 2);
    return s;
}

} // namespace

ProfileDocument::ProfileDocument(const QByteArray &bytes)
{
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', start);
        // The last piece without a newline gets an empty ending, so toBytes adds none; a file
        // ending in "\n" yields no extra empty line, since the loop stops at the end.
        if (nl < 0) {
            m_lines.append(parse(bytes.mid(start), {}));
            break;
        }
        qsizetype textEnd = nl;
        // Only a "\r" directly before "\n" counts as part of the ending, so each line keeps "\r\n"
        // or "\n" as it had.
        if (textEnd > start && bytes[textEnd - 1] == '\r')
            --textEnd;
        m_lines.append(parse(bytes.mid(start, textEnd - start), bytes.mid(textEnd, nl + 1 - textEnd)));
        start = nl + 1;
    }
}

ProfileDocument::Shape ProfileDocument::shape(QByteArrayView text)
{
    // The delimiters and blanks are ASCII, which code page 1254 keeps as
    // they are: the line is looked at as bytes, and only names are decoded.
    Shape shape;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(QChar(uchar(text[begin]))))
        ++begin;
    while (end > begin && isBlank(QChar(uchar(text[end - 1]))))
        --end;
    // Empty and blank lines, and those starting with ";", stay Other.
    if (begin == end || text[begin] == ';')
        return shape;
    const auto trimmedRange = [&](qsizetype from, qsizetype to) {
        while (from < to && isBlank(QChar(uchar(text[from]))))
            ++from;
        while (to > from && isBlank(QChar(uchar(text[to - 1]))))
            --to;
        shape.nameBegin = from;
        shape.nameEnd = to;
    };
    if (text[begin] == '[') {
        // The index is relative to begin. Without "]" the name runs to the trimmed end, so "[Ayar"
        // is section "Ayar"; text after "]" is ignored.
        const qsizetype close = text.sliced(begin, end - begin).indexOf(']');
        trimmedRange(begin + 1, close < 0 ? end : begin + close);
        shape.kind = Kind::Section;
        return shape;
    }
    // The first "=" splits the line, so "a=b=c" is key "a" with value "b=c"; a line starting with
    // "[" was already taken as a section.
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return shape;  // not a key: kept, never matched
    trimmedRange(0, eq);
    // A line such as "=x" has a blank name and stays Other.
    if (shape.nameBegin == shape.nameEnd)
        return shape;
    shape.kind = Kind::Key;
    shape.valueStart = eq + 1;
    return shape;
}

QString ProfileDocument::nameOf(QByteArrayView text, const Shape &shape)
{
    return Codec1254::toUnicode(text.sliced(shape.nameBegin, shape.nameEnd - shape.nameBegin));
}

QString ProfileDocument::valueOf(QByteArrayView text, qsizetype valueStart)
{
    const QString raw = Codec1254::toUnicode(text.sliced(valueStart));
    return unquoted(trimmed(raw)).toString();
}

ProfileDocument::Line ProfileDocument::parse(const QByteArray &text, const QByteArray &ending)
{
    Line line;
    line.text = text;
    line.ending = ending;
    const Shape s = shape(text);
    line.kind = s.kind;
    if (s.kind != Kind::Other)
        line.name = nameOf(text, s);
    line.valueStart = s.valueStart;
    return line;
}

std::optional<QString> ProfileDocument::find(QByteArrayView bytes, QStringView section, QStringView key)
{
    // The lines as the constructor cuts them, without keeping them.
    const auto matches = [](QByteArrayView text, const Shape &s, QStringView name) {
        // A name decodes to as many characters as it has bytes.
        return s.nameEnd - s.nameBegin == trimmed(name).size() && namesEqual(nameOf(text, s), name);
    };
    bool inSection = false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', start);
        qsizetype textEnd = nl < 0 ? bytes.size() : nl;
        if (nl >= 0 && textEnd > start && bytes[textEnd - 1] == '\r')
            --textEnd;
        const QByteArrayView text = bytes.sliced(start, textEnd - start);
        start = nl < 0 ? bytes.size() : nl + 1;
        const Shape s = shape(text);
        // Every header resets inSection, so a repeated section is searched again, and the first
        // matching key line is returned.
        if (s.kind == Kind::Section)
            inSection = matches(text, s, section);
        else if (inSection && s.kind == Kind::Key && matches(text, s, key))
            return valueOf(text, s.valueStart);
    }
    return std::nullopt;
}

bool ProfileDocument::namesEqual(QStringView a, QStringView b)
{
    a = trimmed(a);
    b = trimmed(b);
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        // Each character is compared at its upper case: "ı" and "i" both become "I", so "kayıt"
        // and "kayit" name the same key.
        if (a[i] != b[i] && a[i].toUpper() != b[i].toUpper())
            return false;
    }
    return true;
}

// Index of the first matching key line across all occurrences of the section, or -1.
qsizetype ProfileDocument::findKey(QStringView section, QStringView key) const
{
    bool inSection = false;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Kind::Section)
            inSection = namesEqual(line.name, section);
        else if (inSection && line.kind == Kind::Key && namesEqual(line.name, key))
            return i;
    }
    return -1;
}

std::optional<QString> ProfileDocument::value(QStringView section, QStringView key) const
{
    const qsizetype at = findKey(section, key);
    if (at < 0)
        return std::nullopt;
    const Line &line = m_lines[at];
    return valueOf(line.text, line.valueStart);
}

QString ProfileDocument::encodeValue(QStringView value)
{
    const bool edgesTrimmed = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()));
    // Example: " a" is written as "\" a\"" and "'x'" as "\"'x'\"", which reading unquotes back to
    // "'x'"; an empty value stays empty.
    if (edgesTrimmed || unquoted(value).size() != value.size())
        return u'"' + value.toString() + u'"';
    return value.toString();
}

// New lines copy the first ending the file uses; "\r\n" when no line has one.
QByteArray ProfileDocument::newLineEnding() const
{
    for (const Line &line : m_lines) {
        if (!line.ending.isEmpty())
            return line.ending;
    }
    return QByteArrayLiteral("\r\n");
}

void ProfileDocument::insertLine(qsizetype at, const QString &text)
{
    // The line before the new one needs an ending if it was the file's last.
    if (at > 0 && m_lines[at - 1].ending.isEmpty())
        m_lines[at - 1].ending = newLineEnding();
    const auto bytes = Codec1254::encode(text);
    // The header puts encodability on the caller; the assert checks it in debug builds.
    Q_ASSERT(bytes);
    m_lines.insert(at, parse(bytes.value_or(QByteArray()), newLineEnding()));
}

void ProfileDocument::setValue(QStringView section, QStringView key, QStringView value)
{
    const QString stored = encodeValue(value);
    const qsizetype at = findKey(section, key);
    if (at >= 0) {
        // Keep the key as the file spells it, and the blanks after "=".
        Line &line = m_lines[at];
        // Everything before the value is kept: "Yol = eski" set to "yeni" becomes "Yol = yeni".
        qsizetype keep = line.valueStart;
        while (keep < line.text.size() && (line.text[keep] == ' ' || line.text[keep] == '\t'))
            ++keep;
        line.text = line.text.left(keep) + Codec1254::encode(stored).value_or(QByteArray());
        return;
    }

    const QString keyLine = key.toString() + u'=' + stored;
    for (qsizetype h = 0; h < m_lines.size(); ++h) {
        if (m_lines[h].kind != Kind::Section || !namesEqual(m_lines[h].name, section))
            continue;
        // After the section's last key, so comments and blank lines that
        // introduce the next section stay in front of it.
        qsizetype insertAt = h + 1;
        // Stops at the next header; insertAt moves past each key, so in "[A]", "x=1", "; not",
        // "[B]" the new key goes after "x=1", and in a section without keys right after the
        // header. Only the first occurrence of the section receives it.
        for (qsizetype i = h + 1; i < m_lines.size() && m_lines[i].kind != Kind::Section; ++i) {
            if (m_lines[i].kind == Kind::Key)
                insertAt = i + 1;
        }
        insertLine(insertAt, keyLine);
        return;
    }

    // A blank line separates the new section unless the file is empty or already ends in one.
    if (!m_lines.isEmpty() && !trimmed(Codec1254::toUnicode(m_lines.back().text)).isEmpty())
        insertLine(m_lines.size(), QString());
    // The header and the key line take the caller's spelling of the names.
    insertLine(m_lines.size(), u'[' + section.toString() + u']');
    insertLine(m_lines.size(), keyLine);
}

QByteArray ProfileDocument::toBytes() const
{
    // Unchanged lines come out byte for byte as they were read.
    QByteArray out;
    for (const Line &line : m_lines)
        out += line.text + line.ending;
    return out;
}
