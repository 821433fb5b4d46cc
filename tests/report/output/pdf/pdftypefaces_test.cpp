// Typefaces other than the TrueType ones the templates use: one with CFF
// outlines is embedded as an OpenType font file (and the document says it is
// PDF 1.6), one whose outlines the font engine does not hand out (a Type 1
// font) is shown in Liberation at the places its own metrics gave. Either way
// the file must read without a font error and give its text back. The
// typefaces are looked for among the machine's (the set-up installs the URW
// fonts, which have both kinds).
#include "report/output/canvas/canvas.h"
#include "report/output/pdf/pdfdocument.h"

#include <QFile>
#include <QFontDatabase>
#include <QProcess>
#include <QRawFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Read
{
    int exitCode = -1;
    QString out, err;
};

Read read(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    Read r;
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The first family of the machine whose regular face answers `wanted`.
QString familyWhere(const std::function<bool(const QRawFont &)> &wanted)
{
    const QStringList families = QFontDatabase::families();
    for (const QString &family : families) {
        QFont font(family);
        font.setPixelSize(100);
        const QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid() && raw.familyName() == family && wanted(raw))
            return family;
    }
    return {};
}

const QString Text = QString::fromUtf8("Çağrı Işık: İğne 12,50");

// One page of the text in `family`, regular and bold, written to `file`.
void writePage(const QString &file, const QString &family)
{
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    PdfDocument document(out, 600);
    Canvas &canvas = document.beginPage(QSizeF(595.276, 841.89));
    canvas.setBackgroundMode(BackgroundMode::Transparent);
    CanvasFont font;
    font.name = family;
    font.height = -100;
    canvas.setFont(font);
    canvas.textOut(300, 300, {}, QRect(), Text);
    font.style = FontStyle::Bold;
    canvas.setFont(font);
    canvas.textOut(300, 600, {}, QRect(), Text);
    document.finish();
    ASSERT_TRUE(document.ok());
}

void expectReadable(const QString &file, const QString &family)
{
    const Read fonts = read(QStringLiteral("pdffonts"), {file});
    ASSERT_EQ(fonts.exitCode, 0) << fonts.err.toStdString();
    const QStringList lines = fonts.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    EXPECT_EQ(lines.size(), 2) << fonts.out.toStdString();
    for (const QString &line : lines)
        EXPECT_TRUE(line.contains(QStringLiteral(" yes yes yes "))) << family.toStdString() << ": " << line.toStdString();
    const Read text = read(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    EXPECT_EQ(text.out.count(Text), 2) << family.toStdString() << ": " << text.out.toStdString();
    // Drawing the page is where a font that does not match its file fails.
    const Read drawn = read(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), file});
    EXPECT_EQ(drawn.exitCode, 0);
    EXPECT_TRUE(drawn.err.isEmpty()) << family.toStdString() << ": " << drawn.err.left(400).toStdString();
}

TEST(PdfTypefaces, CffOutlinesAreEmbeddedAsAnOpenTypeFontFile)
{
    const QString family = familyWhere([](const QRawFont &raw) {
        return !raw.fontTable("CFF ").isEmpty() && raw.fontTable("glyf").isEmpty();
    });
    if (family.isEmpty())
        GTEST_SKIP() << "no typeface with CFF outlines on this machine";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("cff.pdf"));
    writePage(file, family);
    expectReadable(file, family);
    const Read fonts = read(QStringLiteral("pdffonts"), {file});
    EXPECT_EQ(fonts.out.count(QStringLiteral("CID Type 0C (OT)")), 2) << fonts.out.toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("/Version/1.6")) << "an OpenType font file needs PDF 1.6";
}

TEST(PdfTypefaces, AFaceWithoutOutlineTablesIsShownInLiberation)
{
    const QString family = familyWhere([](const QRawFont &raw) { return raw.fontTable("head").isEmpty(); });
    if (family.isEmpty())
        GTEST_SKIP() << "no typeface without outline tables on this machine";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("type1.pdf"));
    writePage(file, family);
    expectReadable(file, family);
    const Read fonts = read(QStringLiteral("pdffonts"), {file});
    EXPECT_EQ(fonts.out.count(QStringLiteral("LiberationSans")), 2) << fonts.out.toStdString();
}

} // namespace
