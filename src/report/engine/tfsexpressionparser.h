#pragma once
// Compiles the expressions of a script: Pascal's four precedence levels
// (relational and "is", adding, multiplying, unary), parentheses, set
// constructors, designators ("a.b[i].c(x)") and the resolution of every name
// to what it means at that point of the program.
//
// One level of operators of the same precedence becomes one Chain node with n
// operands ("a + b - c"), so a long flat expression is wide, not deep. A
// relational chain "a < b < c" is kept as written; the interpreter decides
// what it means. "<name>" is a call of the host's Get with the name's text,
// and the arguments of a macro function are parsed (to find their end and to
// report their errors) but kept as the texts written.
//
// Names resolve as declared so far (TfsNameTable); a call is checked against
// the callee's argument counts, and the var parameters of a program routine
// against what can be assigned, while compiling, as Pascal does.
#include "report/engine/tfsnode.h"
#include "report/engine/tfstoken.h"

class TfsNameTable;
class TfsTokenCursor;

class TfsExpressionParser
{
public:
    TfsExpressionParser(TfsTokenCursor &cursor, TfsNameTable &names);

    TfsNodePtr parseExpression();
    // A name with its selectors, standing at the identifier.
    TfsNodePtr parseDesignator();
    // The name read at `at`, resolved, with a call's arguments when it has them.
    TfsNodePtr parseName(const TfsToken &at, const QString &name);
    // Raises "Bu ifadeye değer atanamaz" unless a value can be assigned to
    // the target.
    void checkAssignable(const TfsNode &target, const TfsToken &at) const;

private:
    TfsNodePtr parseSimpleExpression();
    TfsNodePtr parseTerm();
    TfsNodePtr parseFactor();
    TfsNodePtr parseReportName(const TfsToken &at);
    TfsNodePtr parseSet(const TfsToken &at);
    void parseArguments(TfsNode &call, TfsTok close);
    // "(...)" after a name: the arguments, when written.
    void parseCallArguments(TfsNode &call);
    void parseMacroArguments(TfsNode &call);
    void checkArgCount(int given, int minArgs, int maxArgs, const QString &name, const TfsToken &at) const;

    TfsTokenCursor &m_cursor;
    TfsNameTable &m_names;
};
