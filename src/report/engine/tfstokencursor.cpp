/*
 * Wraps the lexer with one current token that accept, expect and expectIdent step over, and raises
 * each compile error as a TfsError at the line and column of a token. Nesting raises and lowers
 * the depth counter that the statement and expression parsers share.
 */
#include "report/engine/tfstokencursor.h"

#include "report/engine/tfserror.h"

TfsTokenCursor::TfsTokenCursor(const QString &text) : m_lexer(text) {}

TfsTokenCursor::Nesting::Nesting(TfsTokenCursor &cursor) : m_cursor(cursor)
{
    if (++m_cursor.m_nesting > kMaxNesting) {
        // A throwing constructor does not run its destructor, so the increment is undone here or
        // the count would stay one too high.
        m_cursor.m_nesting--;
        m_cursor.fail(QStringLiteral("İfade çok derin iç içe"), m_cursor.m_tok);
    }
}

bool TfsTokenCursor::accept(TfsTok kind)
{
    if (m_tok.kind != kind)
        return false;
    advance();
    return true;
}

void TfsTokenCursor::expect(TfsTok kind, const char *what)
{
    if (m_tok.kind != kind)
        fail(QStringLiteral("'%1' bekleniyordu, bulunan: %2").arg(QString::fromUtf8(what), TfsLexer::describe(m_tok)), m_tok);
    advance();
}

QString TfsTokenCursor::expectIdent()
{
    if (m_tok.kind != TfsTok::Ident)
        fail(QStringLiteral("Tanıtıcı bekleniyordu, bulunan: %1").arg(TfsLexer::describe(m_tok)), m_tok);
    const QString name = m_tok.text;
    advance();
    return name;
}

QString TfsTokenCursor::readReportName(const TfsToken &less)
{
    // The lexer stands right after "<": the name is raw text up to ">".
    const QString name = m_lexer.readUntilGreater(less.line, less.column);
    advance();
    return name;
}

QString TfsTokenCursor::sourceText(int start, int end) const
{
    // end is an offset, so the length is end - start.
    return m_lexer.source().mid(start, end - start).trimmed();
}

void TfsTokenCursor::unexpected() const
{
    // The end of the text gets its own message instead of a description of a token.
    if (m_tok.kind == TfsTok::End)
        fail(QStringLiteral("Beklenmeyen metin sonu"), m_tok);
    fail(QStringLiteral("Beklenmeyen simge: %1").arg(TfsLexer::describe(m_tok)), m_tok);
}

void TfsTokenCursor::fail(const QString &message, const TfsToken &at) const
{
    throw TfsError(message, at.line, at.column);
}

TfsNodePtr TfsTokenCursor::node(TfsNodeKind kind, const TfsToken &at)
{
    auto n = std::make_unique<TfsNode>();
    n->kind = kind;
    n->line = at.line;
    n->column = at.column;
    return n;
}
