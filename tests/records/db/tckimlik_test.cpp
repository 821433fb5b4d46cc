// Why a T.C. kimlik number is wrong: the first rule it breaks, in the order a
// clerk can act on it, with one Turkish sentence for each.
#include "records/db/tckimlik.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

using Problem = db::TcKimlik::Problem;

struct ProblemCase {
    const char *name;
    const char16_t *number;
    Problem problem;
};

void PrintTo(const ProblemCase &c, std::ostream *os)
{
    *os << c.name;
}

class TcKimlikProblem : public ::testing::TestWithParam<ProblemCase>
{
};

TEST_P(TcKimlikProblem, NamesTheFirstRuleBroken)
{
    const QString number = QString::fromUtf16(GetParam().number);
    EXPECT_EQ(db::TcKimlik::problem(number), GetParam().problem);
    // A number is valid exactly when something is there and nothing is wrong.
    EXPECT_EQ(db::TcKimlik::isValid(number), !number.isEmpty() && GetParam().problem == Problem::None);
}

// Check digits by hand: 100000001 gives odd places 2, even 0, d10 = 14 mod 10
// = 4, d11 = (2+4) mod 10 = 6, so 10000000146; 123456789 gives odd 25, even
// 20, d10 = (175-20) mod 10 = 5, d11 = (45+5) mod 10 = 0, so 12345678950.
INSTANTIATE_TEST_SUITE_P(
    Cases, TcKimlikProblem,
    ::testing::Values(
        ProblemCase{"empty", u"", Problem::None},
        ProblemCase{"valid_small", u"10000000146", Problem::None},
        ProblemCase{"valid_digits", u"12345678950", Problem::None},
        ProblemCase{"ten_digits", u"1000000014", Problem::Length},
        ProblemCase{"one_digit", u"1", Problem::Length},
        ProblemCase{"twelve_digits", u"100000001460", Problem::Length},
        ProblemCase{"letter", u"1000000014a", Problem::NotDigits},
        ProblemCase{"blank_inside", u"10000 000146", Problem::NotDigits},
        ProblemCase{"trailing_blank", u"10000000146 ", Problem::NotDigits},
        ProblemCase{"blanks_only", u"   ", Problem::NotDigits},
        // A digit of another script is no digit of the number.
        ProblemCase{"arabic_indic_digit", u"1000000014\u0666", Problem::NotDigits},
        ProblemCase{"leading_zero", u"02345678950", Problem::LeadingZero},
        ProblemCase{"just_zero", u"0", Problem::LeadingZero},
        ProblemCase{"wrong_tenth", u"10000000156", Problem::CheckDigits},
        ProblemCase{"wrong_eleventh", u"12345678951", Problem::CheckDigits},
        // What is wrong at once comes before what needs the whole number.
        ProblemCase{"short_with_letter", u"12a", Problem::NotDigits},
        ProblemCase{"zero_and_letter", u"0a", Problem::NotDigits},
        ProblemCase{"short_with_zero", u"012", Problem::LeadingZero}),
    [](const auto &info) { return info.param.name; });

TEST(TcKimlikReason, OneTurkishSentenceForEachProblem)
{
    const struct {
        Problem problem;
        const char *text;
    } cases[] = {
        {Problem::None, ""},
        {Problem::Length, "T.C. Kimlik No 11 haneli olmalı."},
        {Problem::NotDigits, "T.C. Kimlik No yalnız rakamlardan oluşur."},
        {Problem::LeadingZero, "T.C. Kimlik No 0 ile başlayamaz."},
        {Problem::CheckDigits, "T.C. Kimlik No'nun kontrol haneleri tutmuyor."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(db::TcKimlik::reason(c.problem).toStdString(), c.text);
}

} // namespace
