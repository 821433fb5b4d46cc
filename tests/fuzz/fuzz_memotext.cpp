// Fuzzes the expressions of memo texts: finding them (ExpandMemoText with the
// memo's delimiters), splitting off a format suffix and compiling and
// evaluating them as a report run does (MemoExpressionText over the compiled
// expressions of TfrxExpressionCache, under the engine's standard functions).
//
// The input is the delimiters on its first line ("[,]" when it has no line
// break, or a longer first line) and the memo text after it. Beyond "no crash,
// no hang, no leak" it checks:
//  - expanding with a callback that gives each expression back between its
//    delimiters gives the text back unchanged: the scan never loses or
//    doubles a character, also in an unbalanced text;
//  - evaluating answers with a value, a runtime error or a compile error
//    (which the run raises as a LoderaError), each error with its text; no
//    other exception leaves the engine, and a runaway expression ends in an
//    error (the stack guard) instead of a crash;
//  - a text that failed to compile fails again with the same text (it is not
//    kept), and one that compiled is compiled only once.
#include "fuzzrequire.h"
#include "platform/loderaerror.h"
#include "report/engine/frxexpressionformat.h"
#include "report/engine/frxmemotext.h"
#include "report/engine/tfrxexpressioncache.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace {

QVariant evaluate(TfrxExpressionCache &cache, const QString &expression)
{
    QVariant value;
    QString error;
    const int before = cache.count();
    const TfrxExpressionCache::Outcome outcome = cache.calc(expression, &value, &error);
    switch (outcome) {
    case TfrxExpressionCache::Outcome::Value:
        require(error.isEmpty());
        break;
    case TfrxExpressionCache::Outcome::RuntimeError:
        require(!error.isEmpty() && value.isNull());
        break;
    case TfrxExpressionCache::Outcome::Stopped:
        require(false);  // nothing terminates the script here
        break;
    case TfrxExpressionCache::Outcome::CompileError: {
        require(!error.isEmpty() && value.isNull());
        require(cache.count() == before);
        QVariant again;
        QString againError;
        require(cache.calc(expression, &again, &againError) == TfrxExpressionCache::Outcome::CompileError);
        require(againError == error);
        throw LoderaError(QStringLiteral("Söz dizimi hatası '") + expression + QStringLiteral("': ") + error);
    }
    }
    require(cache.count() <= before + 1);
    // Compiled once: asking again adds nothing.
    QVariant again;
    const int compiled = cache.count();
    const TfrxExpressionCache::Outcome second = cache.calc(expression, &again);
    require(second != TfrxExpressionCache::Outcome::CompileError);
    require(cache.count() == compiled);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString delimiters = QStringLiteral("[,]");
    QString text = input;
    const qsizetype nl = input.indexOf(u'\n');
    if (nl >= 0 && nl <= 8) {
        delimiters = input.left(nl);
        text = input.mid(nl + 1);
    }
    const TfrxExpressionDelimiters d = SplitExpressionDelimiters(delimiters);

    // Each expression given back as it stood.
    int expressions = 0;
    const QString same = ExpandMemoText(text, d, [&](const QString &e) {
        ++expressions;
        return d.open + e + d.close;
    });
    require(same == text);

    // Each evaluated, as a run prints it. A long text stops after some
    // expressions, so that one input stays quick.
    TfrxExpressionCache cache;
    int evaluated = 0;
    try {
        ExpandMemoText(text, d, [&](const QString &content) {
            if (++evaluated > 16)
                return QString();
            QVariant value;
            return MemoExpressionText(content, TfrxValueFormat(), TfrxHideZeros::Off,
                                      [&](const QString &e) { return evaluate(cache, e); }, &value);
        });
    } catch (const LoderaError &e) {
        require(!e.message().isEmpty());
    }
    require(evaluated <= expressions);
    return 0;
}
