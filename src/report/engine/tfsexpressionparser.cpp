/*
 * Parses Pascal-style expressions by recursive descent into TfsNode trees at four levels:
 * expression (relational operators and is), simple expression (adding operators and a leading
 * sign), term (multiplying operators) and factor. Each level collects a run of its operators into
 * one Chain node holding the operands in kids and the operators in ops, rather than nesting binary
 * nodes. Identifiers are resolved against the name table while parsing, so literals, constants,
 * locals, globals, routine calls and host names each get their own node kind, with argument counts
 * and by-reference arguments checked on the spot.
 */
#include "report/engine/tfsexpressionparser.h"

#include "report/engine/tfsnametable.h"
#include "report/engine/tfsstackguard.h"
#include "report/engine/tfstokencursor.h"

namespace {

// An operator kind of None ends the operator loop of its level.
TfsOp relationalOp(TfsTok t)
{
    switch (t) {
    case TfsTok::Eq: return TfsOp::Eq;
    case TfsTok::NotEq: return TfsOp::NotEq;
    case TfsTok::Less: return TfsOp::Less;
    case TfsTok::Greater: return TfsOp::Greater;
    case TfsTok::LessEq: return TfsOp::LessEq;
    case TfsTok::GreaterEq: return TfsOp::GreaterEq;
    case TfsTok::In: return TfsOp::In;
    default: return TfsOp::None;
    }
}

TfsOp addingOp(TfsTok t)
{
    switch (t) {
    case TfsTok::Plus: return TfsOp::Add;
    case TfsTok::Minus: return TfsOp::Sub;
    case TfsTok::Or: return TfsOp::Or;
    case TfsTok::Xor: return TfsOp::Xor;
    default: return TfsOp::None;
    }
}

TfsOp multiplyingOp(TfsTok t)
{
    switch (t) {
    case TfsTok::Star: return TfsOp::Mul;
    case TfsTok::Slash: return TfsOp::Divide;
    case TfsTok::Div: return TfsOp::IntDiv;
    case TfsTok::Mod: return TfsOp::Mod;
    case TfsTok::And: return TfsOp::And;
    case TfsTok::Shl: return TfsOp::Shl;
    case TfsTok::Shr: return TfsOp::Shr;
    default: return TfsOp::None;
    }
}

} // namespace

TfsExpressionParser::TfsExpressionParser(TfsTokenCursor &cursor, TfsNameTable &names)
    : m_cursor(cursor), m_names(names)
{
}

TfsNodePtr TfsExpressionParser::parseExpression()
{
    // The nesting marker and stack guard stay alive for the whole parse of this expression,
    // including the recursion through parentheses, sets and arguments.
    TfsTokenCursor::Nesting nesting(m_cursor);
    TfsStackGuard guard("İfade çok derin iç içe", m_cursor.token().line, m_cursor.token().column);
    const TfsToken at = m_cursor.token();
    TfsNodePtr left = parseSimpleExpression();
    TfsNodePtr chain;
    for (;;) {
        // is takes everything parsed so far as its operand: "a = b is T" gives IsClass T over the
        // chain a = b, and moving the chain out nulls it, so a later relational operator starts a
        // new chain.
        if (m_cursor.at(TfsTok::Is)) {
            const TfsToken isAt = m_cursor.token();
            m_cursor.advance();
            if (chain)
                left = std::move(chain);
            TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::IsClass, isAt);
            n->name = m_cursor.expectIdent();
            n->key = n->name.toLower();
            n->kids.push_back(std::move(left));
            left = std::move(n);
            continue;
        }
        const TfsOp op = relationalOp(m_cursor.token().kind);
        if (op == TfsOp::None)
            break;
        // "a < b < c" gives one Chain with kids a, b, c and ops Less, Less.
        if (!chain) {
            chain = TfsTokenCursor::node(TfsNodeKind::Chain, at);
            chain->kids.push_back(std::move(left));
        }
        m_cursor.advance();
        chain->ops.push_back(op);
        chain->kids.push_back(parseSimpleExpression());
    }
    // A single operand comes back without a Chain around it.
    return chain ? std::move(chain) : std::move(left);
}

TfsNodePtr TfsExpressionParser::parseSimpleExpression()
{
    const TfsToken at = m_cursor.token();
    TfsNodePtr first;
    // The leading sign covers the whole first term: "-a * b + c" gives Chain(Neg(a * b), c) with
    // op Add.
    if (m_cursor.at(TfsTok::Minus) || m_cursor.at(TfsTok::Plus)) {
        const bool negate = m_cursor.at(TfsTok::Minus);
        m_cursor.advance();
        TfsNodePtr term = parseTerm();
        if (negate) {
            first = TfsTokenCursor::node(TfsNodeKind::Unary, at);
            first->op = TfsOp::Neg;
            first->kids.push_back(std::move(term));
        } else {
            // Unary plus leaves no node.
            first = std::move(term);
        }
    } else {
        first = parseTerm();
    }
    if (addingOp(m_cursor.token().kind) == TfsOp::None)
        return first;
    TfsNodePtr chain = TfsTokenCursor::node(TfsNodeKind::Chain, at);
    chain->kids.push_back(std::move(first));
    while (addingOp(m_cursor.token().kind) != TfsOp::None) {
        chain->ops.push_back(addingOp(m_cursor.token().kind));
        m_cursor.advance();
        chain->kids.push_back(parseTerm());
    }
    return chain;
}

TfsNodePtr TfsExpressionParser::parseTerm()
{
    const TfsToken at = m_cursor.token();
    TfsNodePtr first = parseFactor();
    // As in parseSimpleExpression, a term without an operator is returned bare.
    if (multiplyingOp(m_cursor.token().kind) == TfsOp::None)
        return first;
    TfsNodePtr chain = TfsTokenCursor::node(TfsNodeKind::Chain, at);
    chain->kids.push_back(std::move(first));
    while (multiplyingOp(m_cursor.token().kind) != TfsOp::None) {
        chain->ops.push_back(multiplyingOp(m_cursor.token().kind));
        m_cursor.advance();
        chain->kids.push_back(parseFactor());
    }
    return chain;
}

TfsNodePtr TfsExpressionParser::parseFactor()
{
    TfsTokenCursor::Nesting nesting(m_cursor);
    const TfsToken at = m_cursor.token();
    switch (at.kind) {
    // Numbers take the token's value, strings its text.
    case TfsTok::Integer: case TfsTok::Float: {
        TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::Literal, at);
        n->value = at.value;
        m_cursor.advance();
        return n;
    }
    case TfsTok::String: {
        TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::Literal, at);
        n->value = at.text;
        m_cursor.advance();
        return n;
    }
    case TfsTok::Nil:
        m_cursor.advance();
        // nil becomes a Literal whose value is left unset.
        return TfsTokenCursor::node(TfsNodeKind::Literal, at);
    case TfsTok::LParen: {
        m_cursor.advance();
        TfsNodePtr e = parseExpression();
        m_cursor.expect(TfsTok::RParen, ")");
        return e;
    }
    // This path handles a sign after an operator, e.g. "a * -b", and not; the operand is one
    // factor, so "not a and b" gives And(Not a, b), since and is a multiplying operator.
    case TfsTok::Not: case TfsTok::Minus: case TfsTok::Plus: {
        const TfsTok kind = at.kind;
        m_cursor.advance();
        TfsNodePtr operand = parseFactor();
        if (kind == TfsTok::Plus)
            return operand;
        TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::Unary, at);
        n->op = kind == TfsTok::Not ? TfsOp::Not : TfsOp::Neg;
        n->kids.push_back(std::move(operand));
        return n;
    }
    case TfsTok::LBracket:
        return parseSet(at);
    case TfsTok::Less:
        // A '<' at the start of a factor opens a report name, parsed as a Get call with the name
        // as its literal argument.
        return parseReportName(at);
    case TfsTok::Ident:
        return parseDesignator();
    default:
        m_cursor.unexpected();
    }
}

TfsNodePtr TfsExpressionParser::parseSet(const TfsToken &at)
{
    m_cursor.advance();
    TfsNodePtr set = TfsTokenCursor::node(TfsNodeKind::SetCtor, at);
    // An empty [] is allowed; otherwise each item is an expression or a low..high range.
    if (!m_cursor.at(TfsTok::RBracket)) {
        do {
            const TfsToken itemAt = m_cursor.token();
            TfsNodePtr low = parseExpression();
            if (m_cursor.accept(TfsTok::DotDot)) {
                TfsNodePtr range = TfsTokenCursor::node(TfsNodeKind::Range, itemAt);
                range->kids.push_back(std::move(low));
                range->kids.push_back(parseExpression());
                set->kids.push_back(std::move(range));
            } else {
                set->kids.push_back(std::move(low));
            }
        } while (m_cursor.accept(TfsTok::Comma));
    }
    m_cursor.expect(TfsTok::RBracket, "]");
    return set;
}

TfsNodePtr TfsExpressionParser::parseReportName(const TfsToken &at)
{
    const QString name = m_cursor.readReportName(at);
    if (m_names.findHost(QStringLiteral("get")).kind != TfsName::Kind::HostFunction)
        m_cursor.fail(QStringLiteral("Tanımlanmamış tanıtıcı: 'Get'"), at);
    TfsNodePtr call = TfsTokenCursor::node(TfsNodeKind::HostName, at);
    call->name = QStringLiteral("Get");
    call->key = QStringLiteral("get");
    call->hasArgs = true;
    TfsNodePtr arg = TfsTokenCursor::node(TfsNodeKind::Literal, at);
    arg->value = name;
    call->kids.push_back(std::move(arg));
    return call;
}

TfsNodePtr TfsExpressionParser::parseDesignator()
{
    const TfsToken at = m_cursor.token();
    const QString name = m_cursor.expectIdent();
    TfsNodePtr n = parseName(at, name);
    for (;;) {
        const TfsToken selAt = m_cursor.token();
        if (m_cursor.accept(TfsTok::Dot)) {
            TfsNodePtr member = TfsTokenCursor::node(TfsNodeKind::Member, selAt);
            // Reserved words serve as member names too ("Engine.Repeat").
            if (m_cursor.token().kind > TfsTok::DotDot) {
                member->name = m_cursor.token().text;
                m_cursor.advance();
            } else {
                member->name = m_cursor.expectIdent();
            }
            member->key = member->name.toLower();
            member->kids.push_back(std::move(n));
            // A member followed by ( or [ takes arguments up to the matching closing bracket.
            if (m_cursor.at(TfsTok::LParen) || m_cursor.at(TfsTok::LBracket)) {
                member->hasArgs = true;
                parseArguments(*member, m_cursor.at(TfsTok::LParen) ? TfsTok::RParen : TfsTok::RBracket);
            }
            n = std::move(member);
        } else if (m_cursor.at(TfsTok::LBracket)) {
            TfsNodePtr index = TfsTokenCursor::node(TfsNodeKind::Index, selAt);
            index->kids.push_back(std::move(n));
            parseArguments(*index, TfsTok::RBracket);
            n = std::move(index);
        } else {
            return n;
        }
    }
}

void TfsExpressionParser::parseArguments(TfsNode &call, TfsTok close)
{
    TfsTokenCursor::Nesting nesting(m_cursor);
    // Steps over the opening bracket; the caller picks the closing token.
    m_cursor.advance();
    if (!m_cursor.at(close)) {
        do
            call.kids.push_back(parseExpression());
        while (m_cursor.accept(TfsTok::Comma));
    }
    m_cursor.expect(close, close == TfsTok::RParen ? ")" : "]");
}

void TfsExpressionParser::parseCallArguments(TfsNode &call)
{
    if (m_cursor.at(TfsTok::LParen)) {
        call.hasArgs = true;
        parseArguments(call, TfsTok::RParen);
    }
}

// Macro arguments go into texts, not kids, each being the source text from its first token up to
// the token after it, which is why the count below uses texts.size().
void TfsExpressionParser::parseMacroArguments(TfsNode &call)
{
    m_cursor.advance();
    if (!m_cursor.at(TfsTok::RParen)) {
        do {
            // Parsed to find its end and to report its errors, kept as text.
            const int start = m_cursor.token().offset;
            parseExpression();
            call.texts << m_cursor.sourceText(start, m_cursor.token().offset);
        } while (m_cursor.accept(TfsTok::Comma));
    }
    m_cursor.expect(TfsTok::RParen, ")");
}

void TfsExpressionParser::checkArgCount(int given, int minArgs, int maxArgs, const QString &name,
                                        const TfsToken &at) const
{
    // A negative maxArgs sets no upper limit.
    if (given < minArgs)
        m_cursor.fail(QStringLiteral("'%1' için eksik parametre").arg(name), at);
    if (maxArgs >= 0 && given > maxArgs)
        m_cursor.fail(QStringLiteral("'%1' için fazla parametre").arg(name), at);
}

TfsNodePtr TfsExpressionParser::parseName(const TfsToken &at, const QString &name)
{
    const QString key = name.toLower();
    // true and false are recognised before the name table is asked, so no name can hide them.
    if (key == QLatin1String("true") || key == QLatin1String("false")) {
        TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::Literal, at);
        n->value = key == QLatin1String("true");
        return n;
    }
    const TfsName found = m_names.find(key);
    switch (found.kind) {
    case TfsName::Kind::Constant: {
        TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::Literal, at);
        n->value = found.value;
        return n;
    }
    case TfsName::Kind::Local:
    case TfsName::Kind::Global: {
        TfsNodePtr n = TfsTokenCursor::node(found.kind == TfsName::Kind::Local ? TfsNodeKind::Local : TfsNodeKind::Global, at);
        n->slot = found.slot;
        n->name = name;
        return n;
    }
    case TfsName::Kind::Routine: {
        TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::RoutineCall, at);
        n->slot = found.slot;
        n->name = name;
        const TfsRoutine &r = *found.routine;
        parseCallArguments(*n);
        checkArgCount(int(n->kids.size()), r.requiredParams, r.paramCount, name, at);
        // Each argument given for a by-reference parameter must be something a value can be
        // assigned to.
        for (size_t i = 0; i < n->kids.size(); ++i) {
            if (r.byRef[i])
                checkAssignable(*n->kids[i], at);
        }
        return n;
    }
    case TfsName::Kind::Unknown:
        m_cursor.fail(QStringLiteral("Tanımlanmamış tanıtıcı: '%1'").arg(name), at);
    default:
        break;
    }

    // What remains are host names, kept by their name and lower-case key.
    TfsNodePtr n = TfsTokenCursor::node(TfsNodeKind::HostName, at);
    n->name = name;
    n->key = key;
    switch (found.kind) {
    case TfsName::Kind::HostRoutine:
        parseCallArguments(*n);
        checkArgCount(int(n->kids.size()), found.routine->requiredParams, found.routine->paramCount, name, at);
        return n;
    case TfsName::Kind::HostFunction:
        parseCallArguments(*n);
        checkArgCount(int(n->kids.size()), found.minArgs, found.maxArgs, name, at);
        return n;
    case TfsName::Kind::HostMacro:
        // Without parentheses a macro has no texts, so it is checked as having 0 arguments.
        n->kind = TfsNodeKind::MacroCall;
        if (m_cursor.at(TfsTok::LParen))
            parseMacroArguments(*n);
        checkArgCount(int(n->texts.size()), found.minArgs, found.maxArgs, name, at);
        return n;
    default:
        // Other host kinds, such as variables and globals, take no arguments.
        return n;
    }
}

void TfsExpressionParser::checkAssignable(const TfsNode &target, const TfsToken &at) const
{
    switch (target.kind) {
    // Locals, globals and members are assignable; a host name is assignable only without arguments
    // and only when it is a host global or a writable host variable.
    case TfsNodeKind::Local: case TfsNodeKind::Global: case TfsNodeKind::Member:
        return;
    case TfsNodeKind::HostName: {
        if (target.hasArgs)
            break;
        const TfsName host = m_names.findHost(target.key);
        if (host.kind == TfsName::Kind::HostGlobal || (host.kind == TfsName::Kind::HostVariable && host.writable))
            return;
        break;
    }
    default:
        break;
    }
    m_cursor.fail(QStringLiteral("Bu ifadeye değer atanamaz"), at);
}
