// `lodera-tool bench pdf` on a small register: every figure of both writers is
// printed, and the staff list it had `render` write has pages and bytes. Only
// that the run works is checked here; the times are the benchmark's business.
#include "toolrun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class BenchPdf : public ToolFolderTest
{
};

TEST_F(BenchPdf, SmallRegisterGivesEveryFigureOfBothWriters)
{
    const ToolOutcome r = tool({QStringLiteral("bench"), QStringLiteral("pdf"), QStringLiteral("--staff"),
                                QStringLiteral("40")});
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();

    for (const QString &suffix : {QString(), QStringLiteral("_qt")}) {
        SCOPED_TRACE(suffix.toStdString());
        for (const char *name : {"pdf.rpdetay_wall_s", "pdf.rphasta_ms"})
            EXPECT_FALSE(std::isnan(benchFigure(r.out, QString::fromUtf8(name) + suffix))) << name << r.out.toStdString();
        // What the child wrote and reported, and its memory from wait4.
        for (const char *name : {"pdf.rpdetay_pages", "pdf.rpdetay_bytes", "pdf.rpdetay_peak_rss_mb"})
            EXPECT_GT(benchFigure(r.out, QString::fromUtf8(name) + suffix), 0) << name << r.out.toStdString();
    }
    // 40 staff members with ten referrals each do not fit on one page of the list.
    EXPECT_GT(benchFigure(r.out, QStringLiteral("pdf.rpdetay_pages")), 1) << r.out.toStdString();
}

TEST_F(BenchPdf, BadStaffCountIsAUsageError)
{
    const QStringList cases[] = {
        {QStringLiteral("--staff")},
        {QStringLiteral("--staff"), QStringLiteral("0")},
        {QStringLiteral("--staff"), QStringLiteral("kırk")},
        {QStringLiteral("--sayfa"), QStringLiteral("40")},
    };
    for (const QStringList &extra : cases) {
        SCOPED_TRACE(extra.join(QLatin1Char(' ')).toStdString());
        const ToolOutcome r = tool(QStringList{QStringLiteral("bench"), QStringLiteral("pdf")} + extra);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QStringLiteral("kullanım: lodera-tool bench pdf [--staff N]"))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

} // namespace
