// The pieces of PDF syntax the writer formats by hand: numbers must come out
// in PDF's own notation whatever the locale, names and text strings escaped,
// and compressed streams must give back what went in.
#include "report/output/pdf/pdfsyntax.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>
#include <limits>

namespace {

TEST(PdfSyntax, RealsHaveAtMostThreeDecimalsAndNoStrayMinus)
{
    const struct
    {
        double value;
        const char *text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {12.5, "12.5"},
        {0.12, "0.12"},
        {-0.333333, "-0.333"},
        {595.2756, "595.276"},
        {0.9996, "1"},          // rounds up into the next integer
        {-0.0004, "0"},         // rounds to zero: no "-0"
        {-0.0006, "-0.001"},
        {-12.05, "-12.05"},
        {1e20, "1000000000000"}, // cut, not an overflow
        {-1e20, "-1000000000000"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const auto &c : cases) {
        QByteArray out;
        pdf::appendReal(out, c.value);
        EXPECT_EQ(out, QByteArray(c.text)) << c.value;
    }
}

TEST(PdfSyntax, IntegersNamesAndTextStrings)
{
    QByteArray out;
    pdf::appendInt(out, -9223372036854775807LL);
    EXPECT_EQ(out, "-9223372036854775807");

    out.clear();
    pdf::appendName(out, "Liberation Sans#1/(x)");
    EXPECT_EQ(out, "/Liberation#20Sans#231#2F#28x#29");

    out.clear();
    pdf::appendTextString(out, QString::fromUtf8("Çğ A"));
    EXPECT_EQ(out, "<FEFF00C7011F00200041>");

    out.clear();
    pdf::appendHex4(out, 0x1F2);
    EXPECT_EQ(out, "01F2");
}

QByteArray inflate(const QByteArray &packed, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    uLongf length = uLongf(size);
    if (uncompress(reinterpret_cast<Bytef *>(out.data()), &length, reinterpret_cast<const Bytef *>(packed.constData()),
                   uLong(packed.size()))
        != Z_OK)
        return QByteArray("not inflated");
    out.resize(qsizetype(length));
    return out;
}

// One compressor serves many streams in turn; each must stand alone.
TEST(PdfSyntax, OneDeflaterCompressesStreamsThatStandAlone)
{
    pdf::Deflater deflater(3);
    QByteArray noise(200000, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char &c : noise)
        c = char(random.bounded(256));
    const QByteArray inputs[] = {QByteArray(), QByteArray("BT /F1 12 Tf [<0001>-4<0002>]TJ ET\n").repeated(500), noise,
                                 QByteArray("q Q\n")};
    for (const QByteArray &input : inputs) {
        const QByteArray packed = deflater.compress(input.constData(), input.size());
        ASSERT_FALSE(packed.isEmpty()) << input.size();
        EXPECT_EQ(inflate(packed, input.size()), input) << input.size();
    }
}

} // namespace
