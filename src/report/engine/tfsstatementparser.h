#pragma once
// Compiles the statements of a script: begin/end blocks, assignment, call,
// if/then/else, while/do, repeat/until, for/to/downto/do, Exit, Break and
// Continue. Empty statements are allowed wherever Pascal allows them and
// leave no node.
//
// Exit, Break and Continue are names, not reserved words: a variable or
// routine of that name hides them. Break and Continue outside a loop are
// compile errors. Inside a function, assigning to the function's own name
// sets its result.
#include "report/engine/tfsnode.h"
#include "report/engine/tfstoken.h"

class TfsExpressionParser;
class TfsNameTable;
class TfsTokenCursor;

class TfsStatementParser
{
public:
    TfsStatementParser(TfsTokenCursor &cursor, TfsNameTable &names, TfsExpressionParser &expressions);

    // "begin ... end", standing at "begin".
    TfsNodePtr parseBlock();

private:
    TfsNodePtr parseStatement();
    void parseStatementList(TfsNode &into, TfsTok terminator);
    TfsNodePtr parseFor();
    TfsNodePtr parseNameStatement();
    // The loop body, with Break and Continue allowed in it.
    TfsNodePtr parseLoopBody();

    TfsTokenCursor &m_cursor;
    TfsNameTable &m_names;
    TfsExpressionParser &m_expressions;
    int m_loops = 0;
};
