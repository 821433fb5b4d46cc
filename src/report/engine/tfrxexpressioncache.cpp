/*
 * Keeps one compiled script per distinct expression, keyed by its lower-cased text, and evaluates
 * an expression by calling the function _fN of the script at index N. Only scripts that compiled
 * and passed the one-statement check are stored, so an index always names its position in
 * m_scripts.
 */
#include "report/engine/tfrxexpressioncache.h"

#include "report/engine/tfsscript.h"

TfrxExpressionCache::TfrxExpressionCache(TfsScript *reportScript) : m_reportScript(reportScript) {}

TfrxExpressionCache::~TfrxExpressionCache() = default;

void TfrxExpressionCache::setReportScript(TfsScript *reportScript)
{
    m_reportScript = reportScript;
    // Scripts already compiled follow the new parent.
    for (const auto &s : m_scripts)
        s->setParent(reportScript);
}

void TfrxExpressionCache::clear()
{
    m_index.clear();
    // Both are emptied together so that no index points past m_scripts.
    m_scripts.clear();
}

QString TfrxExpressionCache::programText(int n, const QString &expression)
{
    return QStringLiteral("function _f") + QString::number(n) + QStringLiteral(": Variant; begin ")
        + QStringLiteral("Result := ") + expression + QStringLiteral(" end; begin end.");
}

TfrxExpressionCache::Outcome TfrxExpressionCache::calc(const QString &expression, QVariant *value, QString *errorText)
{
    *value = QVariant();
    const QString key = expression.toLower();
    int n = m_index.value(key, -1);
    if (n < 0) {
        // With two expressions cached, the new one becomes _f2.
        n = count();
        // Without a report script, the global script is the parent.
        auto script = std::make_unique<TfsScript>(m_reportScript ? m_reportScript : TfsScript::global());
        if (!script->compile(programText(n, expression))) {
            if (errorText)
                *errorText = script->errorText();
            return Outcome::CompileError;
        }
        // The text stands inside a function's body, so statements after it
        // ("1; while True do ...") or routines of its own would compile too,
        // and run every time the value is asked for, a loop for ever.
        if (!script->isOneStatementRoutine()) {
            if (errorText)
                *errorText = QStringLiteral("Burada yalnızca bir ifade yazılabilir");
            return Outcome::CompileError;
        }
        m_scripts.push_back(std::move(script));
        m_index.insert(key, n);
    }
    TfsScript &script = *m_scripts[size_t(n)];
    // Any call status other than Done or Stopped counts as a runtime error.
    switch (script.call(QStringLiteral("_f") + QString::number(n), {}, value)) {
    case TfsCallStatus::Done:
        return Outcome::Value;
    case TfsCallStatus::Stopped:
        return Outcome::Stopped;
    default:
        if (errorText)
            *errorText = script.errorText();
        *value = QVariant();
        return Outcome::RuntimeError;
    }
}
