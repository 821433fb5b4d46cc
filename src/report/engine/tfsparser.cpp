/*
 * Parses a whole script text into a TfsProgram: an optional program header, then var, const and
 * routine declarations, then an optional begin...end main block followed by a dot. The program is
 * built directly: the name table adds globals and routines to it as they are declared, and the
 * expression and statement parsers compile what follows. All of them share one token cursor, so
 * declarations are read and resolved strictly in text order. Types are read only to choose a
 * variable's starting value. Where a constant is needed, only a literal or a negated numeric
 * literal is accepted.
 */
#include "report/engine/tfsparser.h"

#include "report/engine/tfserror.h"

#include <QStringList>

// m_names binds to *m_program, and the parsers bind to the cursor and the table, so the class's
// members must be declared in this order.
TfsParser::TfsParser(TfsScript &script, const QString &text)
    : m_program(std::make_unique<TfsProgram>())
    , m_cursor(text)
    , m_names(script, *m_program)
    , m_expressions(m_cursor, m_names)
    , m_statements(m_cursor, m_names, m_expressions)
{
}

std::unique_ptr<TfsProgram> TfsParser::parseProgram()
{
    // Reads the first token. An empty text gives an empty program with no main block.
    m_cursor.advance();
    if (m_cursor.at(TfsTok::End))
        return std::move(m_program);
    // The program's name is read and discarded.
    if (m_cursor.accept(TfsTok::Program)) {
        m_cursor.expectIdent();
        m_cursor.expect(TfsTok::Semicolon, ";");
    }
    parseDeclarations(nullptr);
    if (m_cursor.at(TfsTok::Begin)) {
        m_program->main = m_statements.parseBlock();
        m_cursor.expect(TfsTok::Dot, ".");
    } else if (!m_cursor.at(TfsTok::End)) {
        m_cursor.unexpected();
    }
    return std::move(m_program);
}

void TfsParser::parseDeclarations(TfsRoutineScope *scope)
{
    for (;;) {
        if (m_cursor.accept(TfsTok::Var)) {
            parseVarSection(scope);
        } else if (m_cursor.accept(TfsTok::Const)) {
            parseConstSection(scope);
        } else if (m_cursor.at(TfsTok::Function) || m_cursor.at(TfsTok::Procedure)) {
            // Routines are declared only at program level; one inside a routine's declarations
            // fails.
            if (scope)
                m_cursor.fail(QStringLiteral("İç içe yordam tanımı desteklenmiyor"), m_cursor.token());
            parseRoutine();
        } else {
            return;
        }
    }
}

QVariant TfsParser::parseType()
{
    // Array bounds are skipped token by token and the element type is read. An array starts as
    // null.
    if (m_cursor.accept(TfsTok::Array)) {
        if (m_cursor.accept(TfsTok::LBracket)) {
            while (!m_cursor.at(TfsTok::RBracket) && !m_cursor.at(TfsTok::End))
                m_cursor.advance();
            m_cursor.expect(TfsTok::RBracket, "]");
        }
        m_cursor.expect(TfsTok::Of, "of");
        m_cursor.expectIdent();
        return QVariant();
    }
    const QString name = m_cursor.expectIdent().toLower();
    bool qualified = false;
    while (m_cursor.accept(TfsTok::Dot)) {
        m_cursor.expectIdent();
        qualified = true;
    }
    // A dotted type name such as a.b starts as null.
    if (qualified)
        return QVariant();
    // Variables of the simple types start from their zero, as Pascal globals do.
    static const QStringList integers = {QStringLiteral("integer"), QStringLiteral("int64"), QStringLiteral("longint"),
                                         QStringLiteral("cardinal"), QStringLiteral("word"), QStringLiteral("byte"),
                                         QStringLiteral("smallint"), QStringLiteral("shortint"), QStringLiteral("longword")};
    static const QStringList floats = {QStringLiteral("double"), QStringLiteral("extended"), QStringLiteral("real"),
                                       QStringLiteral("single"), QStringLiteral("currency")};
    static const QStringList strings = {QStringLiteral("string"), QStringLiteral("widestring"), QStringLiteral("ansistring"),
                                        QStringLiteral("char"), QStringLiteral("widechar"), QStringLiteral("shortstring")};
    // For example, "x: Integer" starts at 0, while "x: TStringList" starts as null.
    if (integers.contains(name))
        return qint64(0);
    if (floats.contains(name))
        return 0.0;
    if (strings.contains(name))
        return QString();
    if (name == QLatin1String("boolean"))
        return false;
    return QVariant();
}

namespace {

// Accepts a literal, or a minus applied to an integer or double literal, so -5 folds to -5.
// Expressions such as 2+3, or a constant's name, are rejected.
bool constantValue(const TfsNode &n, QVariant *value)
{
    if (n.kind == TfsNodeKind::Literal) {
        *value = n.value;
        return true;
    }
    if (n.kind == TfsNodeKind::Unary && n.op == TfsOp::Neg && n.kids[0]->kind == TfsNodeKind::Literal) {
        const QVariant &v = n.kids[0]->value;
        if (v.metaType().id() == QMetaType::LongLong) {
            *value = -v.toLongLong();
            return true;
        }
        if (v.metaType().id() == QMetaType::Double) {
            *value = -v.toDouble();
            return true;
        }
    }
    return false;
}

} // namespace

QVariant TfsParser::parseConstant(const TfsToken &at)
{
    const TfsNodePtr e = m_expressions.parseExpression();
    QVariant value;
    if (!constantValue(*e, &value))
        m_cursor.fail(QStringLiteral("Sabit değer bekleniyordu"), at);
    return value;
}

void TfsParser::parseVarSection(TfsRoutineScope *scope)
{
    do {
        std::vector<TfsToken> names;
        do {
            names.push_back(m_cursor.token());
            m_cursor.expectIdent();
        } while (m_cursor.accept(TfsTok::Comma));
        QVariant init;
        if (m_cursor.accept(TfsTok::Colon))
            init = parseType();
        if (m_cursor.at(TfsTok::Eq)) {
            const TfsToken at = m_cursor.token();
            m_cursor.advance();
            const TfsNodePtr e = m_expressions.parseExpression();
            // An initializer is allowed only for a single name, so "a, b: Integer = 1" fails.
            if (names.size() != 1 || !constantValue(*e, &init))
                m_cursor.fail(QStringLiteral("Sabit değer bekleniyordu"), at);
        }
        m_cursor.expect(TfsTok::Semicolon, ";");
        // Names are checked and added only after the semicolon, so the initializer cannot see
        // them. A name repeated in one list is caught at its second occurrence.
        for (const TfsToken &n : names) {
            m_names.checkUnused(n.text.toLower(), n, scope);
            m_names.addVariable(n, init, scope);
        }
    } while (m_cursor.at(TfsTok::Ident));
}

void TfsParser::parseConstSection(TfsRoutineScope *scope)
{
    do {
        const TfsToken at = m_cursor.token();
        const QString key = m_cursor.expectIdent().toLower();
        // The name is checked before its value is read but added after, so the constant's own
        // expression cannot refer to it.
        m_names.checkUnused(key, at, scope);
        if (m_cursor.accept(TfsTok::Colon))
            parseType();
        m_cursor.expect(TfsTok::Eq, "=");
        const QVariant value = parseConstant(at);
        m_cursor.expect(TfsTok::Semicolon, ";");
        m_names.addConstant(key, value, scope);
    } while (m_cursor.at(TfsTok::Ident));
}

void TfsParser::parseRoutine()
{
    const bool isFunction = m_cursor.at(TfsTok::Function);
    m_cursor.advance();
    const TfsToken at = m_cursor.token();
    const QString name = m_cursor.expectIdent();
    m_names.checkUnused(name.toLower(), at, nullptr);

    // The routine is added before its parameters and body, so the body can call it.
    const int index = m_names.addRoutine(name, isFunction);
    // The vector does not grow while this routine is compiled: routines are
    // not nested.
    TfsRoutine &r = m_program->routines[size_t(index)];

    TfsRoutineScope scope;
    scope.routine = &r;
    scope.routineIndex = index;
    if (isFunction) {
        // A function reserves slot 0 for "result", so its parameters start at slot 1; a
        // procedure's start at 0.
        scope.locals.insert(QStringLiteral("result"), 0);
        r.slotCount = 1;
        r.slotInit.push_back(QVariant());
    }
    r.firstParamSlot = r.slotCount;

    if (m_cursor.accept(TfsTok::LParen)) {
        if (!m_cursor.at(TfsTok::RParen))
            parseParameters(r, scope);
        m_cursor.expect(TfsTok::RParen, ")");
    }
    if (m_cursor.accept(TfsTok::Colon)) {
        const QVariant resultInit = parseType();
        // A function's return type sets the starting value of "result". For a procedure, a type
        // after a colon is read and dropped.
        if (isFunction)
            r.slotInit[0] = resultInit;
    }
    m_cursor.expect(TfsTok::Semicolon, ";");

    // The scope is set only around the routine's own declarations and body, and is reset before
    // the closing semicolon.
    m_names.setRoutineScope(&scope);
    parseDeclarations(&scope);
    TfsNodePtr body = m_statements.parseBlock();
    m_names.setRoutineScope(nullptr);
    m_cursor.expect(TfsTok::Semicolon, ";");
    r.body = std::move(body);
}

void TfsParser::parseParameters(TfsRoutine &r, TfsRoutineScope &scope)
{
    do {
        // var and out both pass by reference. out is an identifier token, matched
        // case-insensitively.
        bool byRef = m_cursor.accept(TfsTok::Var);
        if (!byRef && m_cursor.at(TfsTok::Ident)
            && m_cursor.token().text.compare(QLatin1String("out"), Qt::CaseInsensitive) == 0) {
            m_cursor.advance();
            byRef = true;
        }
        // const is accepted and ignored.
        m_cursor.accept(TfsTok::Const);
        std::vector<TfsToken> names;
        do {
            names.push_back(m_cursor.token());
            m_cursor.expectIdent();
        } while (m_cursor.accept(TfsTok::Comma));
        if (m_cursor.accept(TfsTok::Colon))
            parseType();
        QVariant def;
        bool hasDefault = false;
        if (m_cursor.at(TfsTok::Eq)) {
            const TfsToken eq = m_cursor.token();
            m_cursor.advance();
            const TfsNodePtr e = m_expressions.parseExpression();
            // A default must be a constant, and a by-reference parameter cannot have one.
            if (!constantValue(*e, &def) || byRef)
                m_cursor.fail(QStringLiteral("Sabit değer bekleniyordu"), eq);
            hasDefault = true;
        }
        for (const TfsToken &n : names) {
            const QString pk = n.text.toLower();
            m_names.checkUnused(pk, n, &scope);
            // After one parameter has a default, every later one needs one, so "(a: Integer = 1;
            // b: Integer)" fails at b.
            if (!hasDefault && !r.defaults.empty())
                m_cursor.fail(QStringLiteral("Varsayılan değeri olmayan parametre: '%1'").arg(n.text), n);
            // Parameters take consecutive slots from firstParamSlot, each with a null initial
            // value.
            scope.locals.insert(pk, r.slotCount++);
            r.slotInit.push_back(QVariant());
            r.byRef.push_back(byRef);
            r.paramCount++;
            // defaults holds one value per optional parameter, so requiredParams plus the number
            // of defaults is paramCount.
            if (hasDefault)
                r.defaults.push_back(def);
            else
                r.requiredParams++;
        }
    } while (m_cursor.accept(TfsTok::Semicolon));
}
