/*
 * Turns a line written with formatting tags into plain text plus one format record per character.
 * ParseHTMLTags reads the line left to right. ApplyTag updates a State of nesting counters and a
 * colour stack for each tag it recognises, and Current takes a snapshot of that State for every
 * character that stays in the text.
 */
#include "report/output/draw/frxhtmltags.h"

namespace {

struct State
{
    // These are counters, not flags, so in <b><b>x</b>y the y is still bold until the second </b>.
    int bold = 0, italic = 0, underline = 0, strike = 0, sub = 0, sup = 0;
    // A stack of font colours in which the last entry applies; an invalid entry means the memo
    // font's colour.
    QList<QColor> colors;
};

// Reads the colour attribute of a font tag: color="#RRGGBB", color=#RRGGBB or
// a colour name. An unreadable colour keeps the current one.
QColor FontTagColor(QStringView body)
{
    // Only the first "color" in the body is looked at, matched without regard to case.
    const qsizetype at = body.indexOf(QLatin1String("color"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    qsizetype i = at + 5;
    while (i < body.size() && body[i] == u' ')
        ++i;
    if (i >= body.size() || body[i] != u'=')
        return {};
    ++i;
    while (i < body.size() && body[i] == u' ')
        ++i;
    QChar quote;
    if (i < body.size() && (body[i] == u'"' || body[i] == u'\''))
        quote = body[i++];
    qsizetype end = i;
    // A quoted value ends at its closing quote, an unquoted one at the first space or at the end
    // of the body.
    while (end < body.size() && (quote.isNull() ? body[end] != u' ' : body[end] != quote))
        ++end;
    // Text that isValidColorName rejects gives an invalid colour, and ApplyTag then repeats the
    // colour already in force.
    const QString value = body.mid(i, end - i).trimmed().toString();
    if (QColor::isValidColorName(value))
        return QColor::fromString(value);
    return {};
}

// Applies one tag body (between "<" and ">"); false when it is no tag of ours.
bool ApplyTag(QStringView body, State &s)
{
    const bool closing = body.startsWith(u'/');
    const QStringView name = closing ? body.mid(1) : body;
    auto is = [&](const char *n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    // A close below zero is held at zero, so a stray closing tag cannot cancel a later opening
    // one.
    auto step = [&](int &counter) {
        if (closing)
            counter = qMax(0, counter - 1);
        else
            ++counter;
    };
    if (is("b"))
        step(s.bold);
    else if (is("i"))
        step(s.italic);
    else if (is("u"))
        step(s.underline);
    else if (is("strike") || is("s"))
        step(s.strike);
    else if (is("sub"))
        step(s.sub);
    else if (is("sup"))
        step(s.sup);
    else if (closing && is("font")) {
        if (!s.colors.isEmpty())
            s.colors.removeLast();
    } else if (!closing && name.startsWith(QLatin1String("font"), Qt::CaseInsensitive)
               && (name.size() == 4 || name[4] == u' ')) {
        const QColor c = FontTagColor(name.mid(4));
        // Every opening font tag pushes an entry, even one with no readable colour, so each
        // closing tag pops its own.
        s.colors.append(c.isValid() ? c : (s.colors.isEmpty() ? QColor() : s.colors.last()));
    } else
        return false;
    return true;
}

TfrxHTMLTag Current(const State &s, int position)
{
    TfrxHTMLTag t;
    t.Position = position;
    if (s.bold)
        t.Style |= FontStyle::Bold;
    if (s.italic)
        t.Style |= FontStyle::Italic;
    if (s.underline)
        t.Style |= FontStyle::Underline;
    if (s.strike)
        t.Style |= FontStyle::StrikeOut;
    if (!s.colors.isEmpty())
        t.Color = s.colors.last();
    // Sub wins over sup when both are open.
    if (s.sub)
        t.BaselineShift = TfrxHTMLTag::Shift::Sub;
    else if (s.sup)
        t.BaselineShift = TfrxHTMLTag::Shift::Sup;
    t.Small = s.sub || s.sup;
    return t;
}

} // namespace

void ParseHTMLTags(const QString &line, QString &plain, TfrxHTMLTags &tags)
{
    plain.clear();
    tags.clear();
    plain.reserve(line.size());
    State s;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i] == u'<') {
            // A tag ends at the first '>' after the '<'. With no '>', or a body that is not one of
            // ours, the '<' is kept as an ordinary character and reading goes on just after it.
            const qsizetype close = line.indexOf(u'>', i + 1);
            if (close > i && ApplyTag(QStringView(line).mid(i + 1, close - i - 1).trimmed(), s)) {
                i = close + 1;
                continue;
            }
        }
        // The position is the index in plain, so tags[k] describes plain[k].
        tags.append(Current(s, int(plain.size())));
        plain.append(line[i]);
        ++i;
    }
}
