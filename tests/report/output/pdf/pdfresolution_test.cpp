// A document drawn at a resolution that does not divide 72 evenly still
// puts the far corner of its page on the right pixel: the scale from device
// pixels to points is written in full.
#include "report/output/canvas/canvas.h"
#include "report/output/pdf/pdfdocument.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(PdfResolution, TheFarCornerLandsOnItsPixel)
{
    for (int dpi : {254, 300, 360}) {
        SCOPED_TRACE(dpi);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("sayfa.pdf"));
        const QSize page(2000, 1000);
        {
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            PdfDocument document(out, dpi);
            Canvas &canvas = document.beginPage(QSizeF(page.width() * 72.0 / dpi, page.height() * 72.0 / dpi));
            canvas.setBrush(CanvasBrush{Qt::black, BrushStyle::Solid});
            canvas.fillRect(QRect(1980, 980, 10, 10));
            document.finish();
        }
        QProcess p;
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-aa"),
                                             QStringLiteral("no"), QStringLiteral("-aaVector"), QStringLiteral("no"),
                                             QStringLiteral("-singlefile"), QStringLiteral("-png"), file,
                                             dir.filePath(QStringLiteral("sayfa"))});
        ASSERT_TRUE(p.waitForFinished(30000));
        const QImage image(dir.filePath(QStringLiteral("sayfa.png")));
        // The page box is given to a thousandth of a point, which may make
        // the picture a pixel larger.
        ASSERT_GE(image.width(), page.width());
        ASSERT_GE(image.height(), page.height());
        for (const QPoint inside : {QPoint(1980, 980), QPoint(1989, 989)})
            EXPECT_EQ(image.pixelColor(inside), QColor(Qt::black)) << inside.x() << "," << inside.y();
        for (const QPoint outside : {QPoint(1979, 985), QPoint(1990, 985), QPoint(1985, 979), QPoint(1985, 990)})
            EXPECT_EQ(image.pixelColor(outside), QColor(Qt::white)) << outside.x() << "," << outside.y();
    }
}

} // namespace
