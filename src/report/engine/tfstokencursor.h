#pragma once
// The token stream as both halves of the script parser read it: the current
// token, one-token look-ahead by `accept`/`expect`, and the compile errors
// with the position of the token they are about. Nesting counts how deep the
// parsers have recursed, shared by statements and expressions, so one limit
// holds for a text however it mixes the two.
#include "report/engine/tfslexer.h"
#include "report/engine/tfsnode.h"

#include <QString>

class TfsTokenCursor
{
public:
    // The deepest nesting of expressions and statements accepted.
    static constexpr int kMaxNesting = 200;

    // Stands before the first token: `advance` reads it.
    explicit TfsTokenCursor(const QString &text);

    const TfsToken &token() const { return m_tok; }
    bool at(TfsTok kind) const { return m_tok.kind == kind; }

    void advance() { m_tok = m_lexer.next(); }
    // Steps over the current token when it is of that kind.
    bool accept(TfsTok kind);
    // Steps over a token of that kind, or raises "'what' bekleniyordu".
    void expect(TfsTok kind, const char *what);
    // The identifier's text as written, stepped over.
    QString expectIdent();
    // The raw text after the "<" just read up to the next ">", and the token
    // after it: the report name of "<frxDBDataset1."Gorevi">".
    QString readReportName(const TfsToken &less);
    // The source text between two offsets, trimmed.
    QString sourceText(int start, int end) const;

    // Raise TfsError at the current token or at `at`.
    [[noreturn]] void unexpected() const;
    [[noreturn]] void fail(const QString &message, const TfsToken &at) const;

    // A new node of that kind, placed at the token.
    static TfsNodePtr node(TfsNodeKind kind, const TfsToken &at);

    // One level of nesting for as long as it lives; past kMaxNesting it
    // raises "İfade çok derin iç içe" at the current token.
    class Nesting
    {
    public:
        explicit Nesting(TfsTokenCursor &cursor);
        ~Nesting() { m_cursor.m_nesting--; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;

    private:
        TfsTokenCursor &m_cursor;
    };

private:
    TfsLexer m_lexer;
    TfsToken m_tok;
    int m_nesting = 0;
};
