/*
 * Finds and expands the expressions in a memo's text that sit between an open and a close
 * delimiter. SplitExpressionDelimiters turns a delimiter setting into the pair. ExpandMemoText
 * looks for each open delimiter, lets FindBracketedExpression read up to the matching close, and
 * puts the replacer's result in place of the whole bracketed part.
 */
#include "report/engine/frxmemotext.h"

namespace {
constexpr int kMaxDelimiterLength = 255;
}

// Splits at the first comma only, so "<%,%>" gives "<%" and "%>" and "a,b,c" gives "a" and "b,c".
// With no comma the close is empty, and ExpandMemoText then leaves every text unchanged.
TfrxExpressionDelimiters SplitExpressionDelimiters(const QString &delimiters)
{
    const qsizetype comma = delimiters.indexOf(QLatin1Char(','));
    if (comma < 0)
        return {delimiters.left(kMaxDelimiterLength), QString()};
    return {delimiters.left(comma).left(kMaxDelimiterLength), delimiters.mid(comma + 1).left(kMaxDelimiterLength)};
}

QString FindBracketedExpression(const QString &text, const QString &open, const QString &close,
                                int start, int *end, bool *closed)
{
    // Nested pairs are counted, so "[a[b]c]" yields "a[b]c", and delimiters inside quotes do not
    // count. If `start` is not on an open delimiter, *end stays at start; otherwise *end is the
    // close's last character, e.g. 3 for "a[x]b" from 1.
    const int len = int(text.size());
    *end = start;
    if (closed)
        *closed = false;
    if (start < 0 || start >= len || open.isEmpty() || close.isEmpty())
        return QString();

    const QStringView view(text);
    int depth = 0;
    bool inDouble = false, inSingle = false;
    int s = start;
    int i = start;
    bool reachedClose = false;
    for (;; ++i) {
        // A delimiter found is passed as a whole: the "%" of "<%" never
        // closes what "<%" opened.
        int width = 1;
        if (!inDouble && !inSingle) {
            if (view.mid(i).startsWith(open)) {
                if (depth == 0)
                    s = i;
                depth++;
                width = int(open.size());
            } else if (view.mid(i).startsWith(close)) {
                depth--;
                reachedClose = depth == 0;
                width = int(close.size());
            }
        }
        const QChar c = text.at(i);
        if (!inSingle && c == QLatin1Char('"'))
            inDouble = !inDouble;
        else if (!inDouble && c == QLatin1Char('\''))
            inSingle = !inSingle;
        // At the last character the scan stops whether or not the pair closed; *closed reports
        // which.
        if (depth == 0 || i + width - 1 >= len - 1)
            break;
        i += width - 1;
    }
    const int exprStart = s + int(open.size());
    const QString expression = exprStart <= i ? text.mid(exprStart, i - exprStart) : QString();
    if (s != i)
        *end = i + int(close.size()) - 1;
    if (closed)
        *closed = reachedClose;
    return expression;
}

QString ExpandMemoText(const QString &text, const TfrxExpressionDelimiters &delimiters,
                       const TfrxExpressionReplacer &replace)
{
    const QString &open = delimiters.open;
    if (open.isEmpty() || delimiters.close.isEmpty() || !text.contains(open))
        return text;

    // The text after a replacement is the untouched rest of the original, so
    // the output is built in one pass instead of editing the text in place.
    const int len = int(text.size());
    QString out;
    int consumed = 0;
    int p = 0;
    for (;;) {
        while (p < len - 1 && !QStringView(text).mid(p).startsWith(open))
            ++p;
        int e = -1;
        bool closed = false;
        const QString expression = FindBracketedExpression(text, open, delimiters.close, p, &e, &closed);
        // p == e means no open delimiter was found at p; an unclosed expression stays in the
        // output as written, together with everything after it.
        if (p == e || !closed)
            break;
        out += QStringView(text).mid(consumed, p - consumed);
        out += replace(expression);
        consumed = e + 1;
        p = e + 1;
    }
    out += QStringView(text).mid(consumed);
    return out;
}

bool ReplaceTotalPages(QString &text, int totalPages)
{
    static const QString marker = QStringLiteral("[TOTALPAGES#]");
    // Only the first marker is replaced, in any letter case, so "of [totalpages#]" with 12 becomes
    // "of 12"; each further marker needs another call.
    const qsizetype at = text.indexOf(marker, 0, Qt::CaseInsensitive);
    if (at < 0)
        return false;
    text.replace(at, marker.size(), QString::number(totalPages));
    return true;
}
