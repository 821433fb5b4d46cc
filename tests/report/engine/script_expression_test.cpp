// Report expressions as the engine evaluates them: each text compiled once by
// the expression cache in a script whose parent is the report's script, with
// Get, IIF and a few host names registered there as the report does.
#include "report/engine/tfrxexpressioncache.h"
#include "report/engine/tfsmacros.h"
#include "report/engine/tfsscript.h"
#include "report/engine/tfsvalue.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

// Writes "TypeName(value)" for a valid QVariant, or "Null" for an invalid one, so a failure shows
// the type as well as the value.
QString describe(const QVariant &v)
{
    return v.isValid() ? QStringLiteral("%1(%2)").arg(QString::fromLatin1(v.typeName()), v.toString())
                       : QStringLiteral("Null");
}

class ReportExpressions : public ::testing::Test
{
protected:
    ReportExpressions()
    {
        // Several rows depend on the Turkish default locale: "2,5" as a decimal, FloatToStr giving
        // "2,5", "Aralık" from FormatDateTime, and the dotted capital İ from UpperCase.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // Get records every name it is asked for. It returns the value from fields, or an invalid
        // QVariant (Null) when the name is missing, since QHash::value default-constructs the
        // result.
        report.addFunction(QStringLiteral("Get"), [this](const QVariantList &a) {
            getNames << a[0].toString();
            return fields.value(a[0].toString());
        }, 1, 1);
        // Branches chosen by IIF are evaluated through calc, so they pass through the same cache
        // as top-level expressions.
        TfsMacros::addIif(report, [this](const QString &e) { return calc(e); });
        // Touch returns its argument unchanged and records the argument's text, so a test can tell
        // which arguments were actually evaluated.
        report.addFunction(QStringLiteral("Touch"), [this](const QVariantList &a) {
            touched << tfs::toText(a[0]);
            return a[0];
        }, 1, 1);
        // Sayac is 5: "Sayac * 2" gives 10, and "5 mod (Sayac - 5)" divides by zero only when it
        // runs.
        report.addVariable(QStringLiteral("Sayac"), qint64(5));
    }

    // Stores the cache's outcome and error message for the next checks. On a compile or runtime
    // error the returned value is Null.
    QVariant calc(const QString &expr)
    {
        QVariant v;
        QString error;
        lastOutcome = cache.calc(expr, &v, &error);
        lastError = error;
        return v;
    }

    TfsScript report;
    // cache takes &report, so report must stay declared before cache: members are initialised in
    // declaration order.
    TfrxExpressionCache cache{&report};
    QHash<QString, QVariant> fields;
    QStringList getNames;
    QStringList touched;
    TfrxExpressionCache::Outcome lastOutcome = TfrxExpressionCache::Outcome::Value;
    QString lastError;
};

struct ValueRow
{
    const char *name;
    const char *expr;
    QVariant expected;
};

std::ostream &operator<<(std::ostream &os, const ValueRow &r) { return os << r.name; }

class ExpressionValues : public ReportExpressions, public ::testing::WithParamInterface<ValueRow> {};

TEST_P(ExpressionValues, EvaluatesToTheExpectedValueAndType)
{
    const ValueRow &row = GetParam();
    const QVariant v = calc(QString::fromUtf8(row.expr));
    // ASSERT ends the row when the outcome is not a value, printing the error text.
    ASSERT_EQ(lastOutcome, TfrxExpressionCache::Outcome::Value) << lastError.toStdString();
    // The type is checked separately from the value, so a row expecting qint64(7) fails on 7.0
    // whatever QVariant equality makes of the two.
    EXPECT_EQ(v.metaType(), row.expected.metaType()) << describe(v).toStdString();
    EXPECT_TRUE(v == row.expected) << describe(v).toStdString() << " != " << describe(row.expected).toStdString();
}

// Worked rows: 2 shl 3 is 16 at the multiplying level, then + 1 gives 17. "not 1 = 2" reads as
// (not 1) = 2. div and mod truncate toward zero, so -7 div 2 = -3 and -7 mod 3 = -1. Round(2.5) +
// Round(3.5) is 2 + 4. $7FFFFFFFFFFFFFFF + 1 leaves the integer range and becomes the double 2^63.
// A date difference is a float number of days.
const ValueRow kValueRows[] = {
    // precedence
    {"MulBeforeAdd", "1 + 2 * 3", qint64(7)},
    {"Parentheses", "(1 + 2) * 3", qint64(9)},
    {"ShlIsMultiplying", "1 + 2 shl 3", qint64(17)},
    {"NotBindsTighterThanEquals", "not 1 = 2", false},
    {"NotOfComparison", "not (1 = 2)", true},
    {"RelationalLastLeftToRight", "1 < 2 = True", true},
    {"SignedFactor", "-2 * -3", qint64(6)},
    {"UnaryMinusOfTerm", "-2 + 5", qint64(3)},
    // integer and float arithmetic
    {"DivTruncates", "-7 div 2", qint64(-3)},
    {"ModKeepsSign", "-7 mod 3", qint64(-1)},
    {"SlashGivesFloat", "7 / 2", 3.5},
    {"IntPlusFloat", "1 + 2.5", 3.5},
    {"FloatLiteralExponent", "1.5E2", 150.0},
    {"HexLiteral", "$FF and $0F", qint64(15)},
    {"BitwiseOr", "6 or 9", qint64(15)},
    {"BitwiseXor", "6 xor 3", qint64(5)},
    {"OverflowBecomesFloat", "$7FFFFFFFFFFFFFFF + 1", 9223372036854775808.0},
    // booleans
    {"LogicalAndNot", "True and not False", true},
    {"LogicalOr", "(1 > 2) or (3 > 2)", true},
    {"LogicalXor", "True xor True", false},
    // strings
    {"Concatenation", "'abc' + 'def'", QStringLiteral("abcdef")},
    {"QuoteEscape", "'It''s'", QStringLiteral("It's")},
    {"CharacterCodes", "'a'#65'b'#$43", QStringLiteral("aAbC")},
    {"NumericStringPlusNumber", "'10' + 5", qint64(15)},
    {"DecimalCommaString", "'2,5' * 2", 5.0},
    {"StringOrder", "'abc' < 'abd'", true},
    {"TurkishCollation", "'çam' < 'dal'", true},
    {"StringEqualityIsExact", "'a' = 'A'", false},
    {"StringAgainstNumber", "'7' = 7", true},
    // sets
    {"InListedSet", "3 in [1, 2, 3]", true},
    {"NotInRangeSet", "5 in [1..3, 7]", false},
    {"CharRange", "'b' in ['a'..'c']", true},
    {"FloatInIntRange", "2.5 in [1..3]", true},
    // Null
    {"NullPropagates", "Null + 1", QVariant()},
    {"NullEqualsNull", "Null = Null", true},
    {"NullIsLess", "Null < 0", true},
    // host names and standard functions
    {"HostVariable", "Sayac * 2", qint64(10)},
    {"Copy", "Copy('Lodera', 2, 3)", QStringLiteral("ode")},
    {"CopyPastEnd", "Copy('abc', 3, 10)", QStringLiteral("c")},
    {"LengthCountsCharacters", "Length('Şükrü')", qint64(5)},
    {"Pos", "Pos('de', 'Lodera')", qint64(3)},
    {"TurkishUpperCase", "UpperCase('istanbul ılgaz')", QStringLiteral("İSTANBUL ILGAZ")},
    {"FloatToStrDecimalComma", "FloatToStr(2.5)", QStringLiteral("2,5")},
    {"FormatFloatGrouping", "FormatFloat('#,##0.00', 1234.5)", QStringLiteral("1.234,50")},
    {"RoundHalfToEven", "Round(2.5) + Round(3.5)", qint64(6)},
    {"TruncTowardZero", "Trunc(-2.7)", qint64(-2)},
    // date-times
    {"DatePlusDays", "StrToDate('05.12.2026') + 1", QDateTime(QDate(2026, 12, 6), QTime(0, 0))},
    {"DateDifference", "StrToDate('06.12.2026') - StrToDate('01.12.2026')", 5.0},
    {"DateOrder", "StrToDate('31.12.2025') < StrToDate('01.01.2026')", true},
    {"FormatDateTime", "FormatDateTime('dd mmmm yyyy', StrToDate('05.12.2026'))", QStringLiteral("05 Aralık 2026")},
};

INSTANTIATE_TEST_SUITE_P(Table, ExpressionValues, ::testing::ValuesIn(kValueRows),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ReportExpressions, AngleBracketNameCallsGetWithTheTextBetweenTheBrackets)
{
    fields.insert(QStringLiteral("frxDBDataset1.\"Gorevi\""), QStringLiteral("Şube Müdürü"));
    fields.insert(QStringLiteral("Page#"), qint64(2));
    // The text between the angle brackets, inner quotes included, goes to Get unchanged as the
    // name.
    EXPECT_EQ(calc(QStringLiteral("<frxDBDataset1.\"Gorevi\">")).toString(), QStringLiteral("Şube Müdürü"));
    // <Page#> is 2, so IntToStr(2 + 1) gives "Sayfa 3".
    EXPECT_EQ(calc(QStringLiteral("'Sayfa ' + IntToStr(<Page#> + 1)")).toString(), QStringLiteral("Sayfa 3"));
    EXPECT_EQ(getNames, (QStringList{QStringLiteral("frxDBDataset1.\"Gorevi\""), QStringLiteral("Page#")}));
}

TEST_F(ReportExpressions, AngleBracketWithoutGetIsACompileError)
{
    TfsScript bare;
    // A script with no Get registered cannot compile an angle-bracket name, and it sets an error
    // text.
    EXPECT_FALSE(bare.compile(TfrxExpressionCache::programText(0, QStringLiteral("<x>"))));
    EXPECT_FALSE(bare.errorText().isEmpty());
}

TEST_F(ReportExpressions, IifCalculatesOnlyTheChosenBranch)
{
    EXPECT_EQ(calc(QStringLiteral("IIF(1 < 2, Touch('evet'), Touch('hayır'))")).toString(), QStringLiteral("evet"));
    EXPECT_EQ(touched, QStringList{QStringLiteral("evet")});
    touched.clear();
    EXPECT_EQ(calc(QStringLiteral("IIF(Sayac > 10, Touch('a, b'), Touch('c'))")).toString(), QStringLiteral("c"));
    EXPECT_EQ(touched, QStringList{QStringLiteral("c")});
    touched.clear();
    // A Null condition is not True.
    EXPECT_EQ(calc(QStringLiteral("IIF(Null, 1, Touch(2))")), QVariant(qint64(2)));
    EXPECT_EQ(touched, QStringList{QStringLiteral("2")});
}

TEST_F(ReportExpressions, IifReceivesItsArgumentsAsWrittenText)
{
    QStringList seen;
    // The replaced callback sees the raw text of the condition and of the chosen branch.
    // Surrounding spaces are trimmed, and commas inside quotes or parentheses do not split
    // arguments. The third argument is never seen.
    TfsMacros::addIif(report, [&](const QString &e) {
        seen << e;
        return e == QLatin1String("(1 = 1)") ? QVariant(true) : QVariant(e);
    });
    EXPECT_EQ(calc(QStringLiteral("IIF( (1 = 1) , 'x''y' + 'z', Copy('a,b', 1, 1))")).toString(), QStringLiteral("'x''y' + 'z'"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("(1 = 1)"), QStringLiteral("'x''y' + 'z'")}));
}

TEST_F(ReportExpressions, SameTextIsCompiledOncePerRunWithoutRegardToCase)
{
    calc(QStringLiteral("Sayac * 2"));
    calc(QStringLiteral("SAYAC * 2"));
    calc(QStringLiteral("Sayac * 3"));
    // Keys ignore case, so "Sayac * 2" and "SAYAC * 2" share one entry, leaving 2 in all.
    EXPECT_EQ(cache.count(), 2);
    cache.clear();
    EXPECT_EQ(cache.count(), 0);
    // After clear, the same text compiles again and gives 5 * 3.
    EXPECT_EQ(calc(QStringLiteral("Sayac * 3")), QVariant(qint64(15)));
}

TEST_F(ReportExpressions, ExpressionSeesTheReportScriptsGlobalsAndRoutines)
{
    ASSERT_TRUE(report.compile(QStringLiteral(
        "var Toplam: Integer = 40;\n"
        "function Iki(x: Integer): Integer; begin Result := x * 2 end;\n"
        "begin\nend.")));
    // Toplam is 40 from the report script: Iki(40) + 1 gives 81.
    EXPECT_EQ(calc(QStringLiteral("Iki(Toplam) + 1")), QVariant(qint64(81)));
    // The name matches regardless of case. The already-cached expression then reads the new value:
    // Iki(1) + 1 gives 3.
    ASSERT_TRUE(report.setVariable(QStringLiteral("toplam"), qint64(1)));
    EXPECT_EQ(calc(QStringLiteral("Iki(Toplam) + 1")), QVariant(qint64(3)));
}

TEST_F(ReportExpressions, UnknownIdentifierIsACompileErrorNamingIt)
{
    EXPECT_EQ(calc(QStringLiteral("xyz + 1")), QVariant());
    EXPECT_EQ(lastOutcome, TfrxExpressionCache::Outcome::CompileError);
    // The compile error names the unknown identifier in the message.
    EXPECT_EQ(lastError, QStringLiteral("Tanımlanmamış tanıtıcı: 'xyz'"));
    // A failed text is not cached: it fails again where it occurs again.
    calc(QStringLiteral("xyz + 1"));
    EXPECT_EQ(lastOutcome, TfrxExpressionCache::Outcome::CompileError);
    EXPECT_EQ(cache.count(), 0);
}

TEST_F(ReportExpressions, TextThatIsMoreThanOneExpressionIsACompileError)
{
    // Each compiles as the body of the expression's function; a loop would
    // run for ever at every evaluation.
    const char *texts[] = {
        "1; while True do Result := 1",
        "1; repeat until False",
        "1; Result := 2",
        "1 end; function Sonsuz: Variant; begin Result := Sonsuz",
        "1 end; var g: Integer; function F: Variant; begin Result := g",
    };
    // Each text tries to end the expression early and add statements or routines. Every one is
    // refused with the same message and leaves nothing in the cache.
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(calc(QString::fromUtf8(text)), QVariant());
        EXPECT_EQ(lastOutcome, TfrxExpressionCache::Outcome::CompileError);
        EXPECT_EQ(lastError, QStringLiteral("Burada yalnızca bir ifade yazılabilir"));
    }
    EXPECT_EQ(cache.count(), 0);
    // An empty statement after the expression changes nothing.
    EXPECT_EQ(calc(QStringLiteral("Sayac + 1;")), QVariant(qint64(6)));
    EXPECT_EQ(lastOutcome, TfrxExpressionCache::Outcome::Value);
}

TEST_F(ReportExpressions, RuntimeErrorsAreReportedNotThrown)
{
    struct Row { const char *expr; const char *error; };
    const Row rows[] = {
        {"1 div 0", "Sıfıra bölme"},
        {"5 mod (Sayac - 5)", "Sıfıra bölme"},
        {"1 / 0", "Sıfıra bölme"},
        {"'abc' * 2", "'abc' geçerli bir sayı değil"},
        {"StrToInt('12a')", "'12a' geçerli bir tamsayı değil"},
    };
    // Division by zero and failed conversions come back as a RuntimeError outcome with a message,
    // and calc returns Null.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.expr);
        EXPECT_EQ(calc(QString::fromUtf8(r.expr)), QVariant());
        EXPECT_EQ(lastOutcome, TfrxExpressionCache::Outcome::RuntimeError);
        EXPECT_EQ(lastError, QString::fromUtf8(r.error));
    }
}

TEST_F(ReportExpressions, SetsAndOperatorsOnIncompatibleTypesFailClearly)
{
    calc(QStringLiteral("True + 1"));
    EXPECT_EQ(lastOutcome, TfrxExpressionCache::Outcome::RuntimeError);
    // The message names the operator and the types of both operands, in order.
    EXPECT_EQ(lastError, QStringLiteral("Uyumsuz türler: Boolean + Integer"));
    // The right side of in is a number, not a set. Only a non-empty message is checked here.
    calc(QStringLiteral("1 in 5"));
    EXPECT_EQ(lastOutcome, TfrxExpressionCache::Outcome::RuntimeError);
    EXPECT_FALSE(lastError.isEmpty());
}

} // namespace
