#pragma once
// Compiles a program text into a TfsProgram for a given script: the
// program's outline and its declarations. Statements and expressions are
// compiled by parsers of their own (TfsStatementParser, TfsExpressionParser)
// over one token cursor, and every name goes through one name table.
//
// Grammar (Pascal): an optional "program X;", then var, const, function and
// procedure declarations, then the main block "begin ... end." (text after the
// final full stop is ignored; an empty text is an empty program). Routines are
// not nested. A parameter list may give defaults to its trailing parameters;
// "var" and "out" parameters take no default.
//
// Declarations are compiled in order: a routine sees the globals and routines
// declared before it and itself. Types are read and ignored: every value is a
// Variant, but a variable of a simple type starts from that type's zero.
#include "report/engine/tfsexpressionparser.h"
#include "report/engine/tfsnametable.h"
#include "report/engine/tfsnode.h"
#include "report/engine/tfsstatementparser.h"
#include "report/engine/tfstokencursor.h"

#include <QString>

#include <memory>

class TfsScript;

class TfsParser
{
public:
    TfsParser(TfsScript &script, const QString &text);

    // Raises TfsError with the position of the offending token. Call once.
    std::unique_ptr<TfsProgram> parseProgram();

private:
    void parseDeclarations(TfsRoutineScope *scope);
    void parseVarSection(TfsRoutineScope *scope);
    void parseConstSection(TfsRoutineScope *scope);
    void parseRoutine();
    void parseParameters(TfsRoutine &routine, TfsRoutineScope &scope);
    QVariant parseType();  // the initial value of a variable of that type
    // A constant of a declaration: a literal, possibly with a sign; raises
    // "Sabit değer bekleniyordu" at `at` otherwise.
    QVariant parseConstant(const TfsToken &at);

    std::unique_ptr<TfsProgram> m_program;
    TfsTokenCursor m_cursor;
    TfsNameTable m_names;
    TfsExpressionParser m_expressions;
    TfsStatementParser m_statements;
};
