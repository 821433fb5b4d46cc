// Fuzzes the translation of the program's statement texts for SQLite
// (StatementTranslator) with the register's own table names. Beyond "no
// crash, no hang, no leak" it checks what the datasets rely on:
//  - the output never holds more statement separators (a ';' outside quotes,
//    brackets and comments, as SQLite reads it) than the input: a text is
//    never turned into two statements;
//  - every numbered placeholder "?n" of the output binds a parameter the
//    statement names, and no name is listed twice (names compare under the
//    Turkish case rules);
//  - a rowid column is added only for a single-table SELECT, and only when
//    asked for;
//  - a text with nothing to change (no table name to spell, no double-quoted
//    text after LIKE, no parameter) comes out as it went in.
#include "fuzzrequire.h"
#include "platform/turkishcase.h"
#include "records/db/schema.h"
#include "records/db/statementtranslator.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace {

// The index just past a quoted text or bracketed name starting at i, as
// SQLite's tokenizer reads it: a doubled quote is part of the text, a
// bracket has no escape, an unclosed one runs to the end.
qsizetype pastQuoted(const QString &s, qsizetype i)
{
    const QChar open = s[i];
    const QChar close = open == u'[' ? QChar(u']') : open;
    for (qsizetype j = i + 1; j < s.size(); ++j) {
        if (s[j] != close)
            continue;
        if (open != u'[' && j + 1 < s.size() && s[j + 1] == close) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return s.size();
}

// Calls seen(i) for every character of s outside quotes, brackets and
// comments, as SQLite reads the text; seen returns where to go on.
template <typename Seen>
void scanOutsideQuotes(const QString &s, Seen seen)
{
    qsizetype i = 0;
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            i = pastQuoted(s, i);
        } else if (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
            const qsizetype nl = s.indexOf(u'\n', i);
            i = nl < 0 ? s.size() : nl + 1;
        } else if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
            const qsizetype end = s.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? s.size() : end + 2;
        } else {
            i = seen(i);
        }
    }
}

// The statement separators of a text as SQLite reads it.
int separators(const QString &s)
{
    int count = 0;
    scanOutsideQuotes(s, [&](qsizetype i) {
        if (s[i] == u';')
            ++count;
        return i + 1;
    });
    return count;
}

// The numbers n of the placeholders "?n" outside quotes and comments; -1 for
// a '?' without digits.
QList<int> placeholders(const QString &s)
{
    QList<int> found;
    scanOutsideQuotes(s, [&](qsizetype i) {
        if (s[i] != u'?')
            return i + 1;
        qsizetype j = i + 1;
        while (j < s.size() && s[j] >= u'0' && s[j] <= u'9')
            ++j;
        found << (j > i + 1 ? s.mid(i + 1, j - i - 1).toInt() : -1);
        return j;
    });
    return found;
}

bool hasNothingToChange(const QString &sql, const QStringList &tables)
{
    if (sql.contains(u':') || sql.contains(QLatin1String("like"), Qt::CaseInsensitive))
        return false;
    // A table name may be spelt differently anywhere, also inside a quoted name.
    for (const QString &t : tables) {
        const QString folded = platform::turkishFold(t);
        if (platform::turkishFold(sql).contains(folded) || sql.contains(t, Qt::CaseInsensitive))
            return false;
    }
    // Dotted and dotless i fold together; leave such texts to the checks above.
    for (QChar c : sql)
        if (c.unicode() > 0x7f)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList tables = db::Schema::tableNames();
    const db::StatementTranslator translator(tables);

    for (const bool selectRowid : {true, false}) {
        const db::TranslatedStatement t = translator.translate(sql, selectRowid);
        require(t.original == sql);
        require(separators(t.sql) <= separators(sql));

        for (qsizetype a = 0; a < t.params.size(); ++a)
            for (qsizetype b = a + 1; b < t.params.size(); ++b)
                require(!platform::turkishFoldEquals(t.params[a], t.params[b]));
        if (!sql.contains(u'?')) {
            // Every name gets its placeholder, and every placeholder a name.
            QList<int> used = placeholders(t.sql);
            for (int n : used)
                require(n >= 1 && n <= t.params.size());
            for (qsizetype p = 1; p <= t.params.size(); ++p)
                require(used.contains(int(p)));
        }

        require(!t.rowidColumn || (selectRowid && !t.baseTable.isEmpty()));
        require(!t.rowidColumn || sql.contains(QLatin1String("select"), Qt::CaseInsensitive));
        if (!selectRowid && hasNothingToChange(sql, tables))
            require(t.sql == sql);
    }
    return 0;
}
