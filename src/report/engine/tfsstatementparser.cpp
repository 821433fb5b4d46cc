/*
 * Compiles statements by recursive descent over the cursor shared with the expression parser. Each
 * statement is returned as a node, or as null when it is empty, and expressions and designators
 * are handed to TfsExpressionParser. m_loops counts the loops around the current position so that
 * Break and Continue are checked at compile time. Each statement also takes a level of the
 * cursor's shared nesting count.
 */
#include "report/engine/tfsstatementparser.h"

#include "report/engine/tfsexpressionparser.h"
#include "report/engine/tfsnametable.h"
#include "report/engine/tfsstackguard.h"
#include "report/engine/tfstokencursor.h"

TfsStatementParser::TfsStatementParser(TfsTokenCursor &cursor, TfsNameTable &names, TfsExpressionParser &expressions)
    : m_cursor(cursor), m_names(names), m_expressions(expressions)
{
}

TfsNodePtr TfsStatementParser::parseBlock()
{
    // The position is taken before expect steps over "begin".
    const TfsToken at = m_cursor.token();
    m_cursor.expect(TfsTok::Begin, "begin");
    TfsNodePtr block = TfsTokenCursor::node(TfsNodeKind::Block, at);
    parseStatementList(*block, TfsTok::EndKw);
    m_cursor.expect(TfsTok::EndKw, "end");
    return block;
}

// Reads one statement, then a semicolon or the terminator. In "begin a; ; b end" the empty
// statement gives null and adds no kid. In "begin x := 1 y := 2 end" the token after the first
// statement is y, which is neither a semicolon nor end, so the error points at y.
void TfsStatementParser::parseStatementList(TfsNode &into, TfsTok terminator)
{
    for (;;) {
        if (TfsNodePtr s = parseStatement())
            into.kids.push_back(std::move(s));
        if (m_cursor.accept(TfsTok::Semicolon))
            continue;
        if (!m_cursor.at(terminator))
            m_cursor.unexpected();
        return;
    }
}

TfsNodePtr TfsStatementParser::parseLoopBody()
{
    // Only the body counts as inside the loop; a while condition or for bounds parsed before this
    // are not.
    m_loops++;
    TfsNodePtr body = parseStatement();
    m_loops--;
    return body;
}

TfsNodePtr TfsStatementParser::parseStatement()
{
    // Both guards live for the whole statement: Nesting counts toward kMaxNesting together with
    // expressions, and TfsStackGuard is given the message and position of the current token.
    TfsTokenCursor::Nesting nesting(m_cursor);
    TfsStackGuard guard("İfade çok derin iç içe", m_cursor.token().line, m_cursor.token().column);
    const TfsToken at = m_cursor.token();
    switch (at.kind) {
    case TfsTok::Begin:
        return parseBlock();
    case TfsTok::If: {
        m_cursor.advance();
        TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::If, at);
        n->kids.push_back(m_expressions.parseExpression());
        m_cursor.expect(TfsTok::Then, "then");
        // The then branch accepts an else greedily, so in "if a then if b then x else y" the else
        // belongs to the inner if.
        n->kids.push_back(parseStatement());
        if (m_cursor.accept(TfsTok::Else))
            n->kids.push_back(parseStatement());
        return n;
    }
    case TfsTok::While: {
        m_cursor.advance();
        TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::While, at);
        n->kids.push_back(m_expressions.parseExpression());
        m_cursor.expect(TfsTok::Do, "do");
        n->kids.push_back(parseLoopBody());
        return n;
    }
    case TfsTok::Repeat: {
        m_cursor.advance();
        TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::Repeat, at);
        // Kid 0 is kept for the condition, which comes after the body; the body's statements
        // follow from index 1.
        n->kids.push_back(nullptr);  // the condition, once read
        // The until condition is parsed after the count drops, so it is outside the loop.
        m_loops++;
        parseStatementList(*n, TfsTok::Until);
        m_loops--;
        m_cursor.expect(TfsTok::Until, "until");
        n->kids[0] = m_expressions.parseExpression();
        return n;
    }
    case TfsTok::For:
        return parseFor();
    case TfsTok::Ident:
        return parseNameStatement();
    // Tokens that may follow an empty statement are left unread and give null, so a kid such as
    // the then branch of "if a then else b" can be null.
    case TfsTok::Semicolon: case TfsTok::EndKw: case TfsTok::Until: case TfsTok::Else:
        return nullptr;
    default:
        // unexpected never returns, so the switch needs no return after it.
        m_cursor.unexpected();
    }
}

TfsNodePtr TfsStatementParser::parseNameStatement()
{
    const TfsToken at = m_cursor.token();
    const QString key = at.text.toLower();
    // These three names become keywords only when no visible variable or routine has that name;
    // with a local named exit, "exit := 1" is an assignment.
    if (!m_names.isVariableOrRoutine(key)
        && (key == QLatin1String("exit") || key == QLatin1String("break") || key == QLatin1String("continue"))) {
        m_cursor.advance();
        if (key == QLatin1String("exit"))
            return TfsTokenCursor::node(TfsNodeKind::Exit, at);
        // Exit is accepted anywhere; Break and Continue need an enclosing loop body.
        if (m_loops == 0)
            m_cursor.fail(QStringLiteral("'%1' döngü dışında kullanılamaz").arg(at.text), at);
        return TfsTokenCursor::node(key == QLatin1String("break") ? TfsNodeKind::Break : TfsNodeKind::Continue, at);
    }
    TfsNodePtr target = m_expressions.parseDesignator();
    if (m_cursor.at(TfsTok::Assign)) {
        // Assigning to the function's own name sets its result.
        const TfsRoutineScope *scope = m_names.routineScope();
        // A bare use of the enclosing function's own name, with no parentheses and no kids, is
        // rewritten to local slot 0, the result. In function Sum, "Sum := a + b" sets the result,
        // while "Sum() := ..." stays a call and is left to checkAssignable.
        if (scope && scope->routine->isFunction && target->kind == TfsNodeKind::RoutineCall
            && target->slot == scope->routineIndex && target->kids.empty() && !target->hasArgs) {
            target->kind = TfsNodeKind::Local;
            target->slot = 0;
        }
        // Checked after the rewrite, so the result slot passes as a local.
        m_expressions.checkAssignable(*target, at);
        m_cursor.advance();
        TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::Assign, at);
        n->kids.push_back(std::move(target));
        n->kids.push_back(m_expressions.parseExpression());
        return n;
    }
    switch (target->kind) {
    // Only callable designators may stand alone: a bare variable "x;" raises a statement-expected
    // error at its token.
    case TfsNodeKind::RoutineCall: case TfsNodeKind::HostName: case TfsNodeKind::MacroCall: case TfsNodeKind::Member:
        break;
    default:
        m_cursor.fail(QStringLiteral("Deyim bekleniyordu"), at);
    }
    TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::Call, at);
    n->kids.push_back(std::move(target));
    return n;
}

TfsNodePtr TfsStatementParser::parseFor()
{
    const TfsToken at = m_cursor.token();
    m_cursor.advance();
    TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::For, at);
    const TfsToken varAt = m_cursor.token();
    const QString name = m_cursor.expectIdent();
    TfsNodePtr var = m_expressions.parseName(varAt, name);
    // Host variables and members are refused as loop variables; only a program local or global is
    // allowed.
    if (var->kind != TfsNodeKind::Local && var->kind != TfsNodeKind::Global)
        m_cursor.fail(QStringLiteral("Döngü değişkeni yerel ya da genel bir değişken olmalı: '%1'").arg(name), varAt);
    n->kids.push_back(std::move(var));
    m_cursor.expect(TfsTok::Assign, ":=");
    n->kids.push_back(m_expressions.parseExpression());
    if (m_cursor.accept(TfsTok::Downto))
        n->downTo = true;
    else
        m_cursor.expect(TfsTok::To, "to");
    // The kids are, in order, the variable, the start, the limit and the body.
    n->kids.push_back(m_expressions.parseExpression());
    m_cursor.expect(TfsTok::Do, "do");
    n->kids.push_back(parseLoopBody());
    return n;
}
