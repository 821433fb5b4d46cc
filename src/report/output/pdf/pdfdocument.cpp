/*
 * Ties the object writer, the font and image tables, the content stream and the canvas into one
 * document. The catalog, page tree, shared resources and information objects get their numbers
 * first. Each page's content stream and page object are written when the next page begins or at
 * finish(). finish() then writes the fonts, the one resource dictionary every page shares, the
 * page tree, the catalog and the information. The resources can only be written after the last
 * page, once every font and image used is known.
 */
#include "report/output/pdf/pdfdocument.h"

#include "report/output/pdf/pdfcanvas.h"
#include "report/output/pdf/pdfcontent.h"
#include "report/output/pdf/pdffonttable.h"
#include "report/output/pdf/pdfimagetable.h"
#include "report/output/pdf/pdfobjectwriter.h"
#include "report/output/pdf/pdfsyntax.h"

#include <QDateTime>

#include <cmath>
#include <vector>

class PdfDocument::Private
{
public:
    Private(QIODevice &out, int dpi)
        : writer(out)
        , fonts(writer)
        , images(writer)
        , canvas(content, fonts, images, dpi)
        , dpi(dpi)
    {
        // Numbers reserved up front so that page objects and the catalog can refer to the page
        // tree and resources before finish() writes them.
        catalogId = writer.reserve();
        pagesId = writer.reserve();
        resourcesId = writer.reserve();
        infoId = writer.reserve();
    }

    void endPage()
    {
        // Makes the call harmless when no page is open: beginPage calls it before the first page,
        // finish() after the last.
        if (!inPage)
            return;
        inPage = false;
        // The content stream is written, and its memory freed, before the page object that refers
        // to it.
        const int contentId = writer.reserve();
        writer.writeContentStream(contentId, content.finish());
        const int pageId = writer.reserve();
        // The MediaBox is the size in points as given; the content's first operator maps the
        // canvas's pixels into it.
        QByteArray page = "<</Type/Page/Parent " + pdf::ref(pagesId) + "/MediaBox[0 0 ";
        pdf::appendOperands(page, {size.width(), size.height()});
        page.append("]/Resources " + pdf::ref(resourcesId) + "/Contents " + pdf::ref(contentId) + ">>");
        writer.writeObject(pageId, page);
        // Pages are collected in the order they end, which becomes the order of /Kids in finish().
        pageIds.push_back(pageId);
    }

    void beginPage(QSizeF points)
    {
        endPage();
        size = points;
        content.beginPage(points.height(), dpi);
        // The canvas's page in device pixels, rounded up: 595.276 points at 96 dpi gives 595.276 *
        // 96 / 72 = 793.7, so 794 pixels.
        canvas.setPageRect(QRect(0, 0, int(std::ceil(points.width() * dpi / 72.0)),
                                 int(std::ceil(points.height() * dpi / 72.0))));
        inPage = true;
    }

    PdfObjectWriter writer;
    PdfFontTable fonts;
    PdfImageTable images;
    PdfContent content;
    PdfCanvas canvas;
    int dpi;
    int catalogId, pagesId, resourcesId, infoId;
    std::vector<int> pageIds;
    QSizeF size;
    bool inPage = false;
    bool finished = false;
    QString title;
    QString creator;
};

PdfDocument::PdfDocument(QIODevice &out, int dpi)
    : d(std::make_unique<Private>(out, dpi))
{
}

PdfDocument::~PdfDocument() = default;

void PdfDocument::setTitle(const QString &title)
{
    d->title = title;
}

void PdfDocument::setCreator(const QString &creator)
{
    d->creator = creator;
}

Canvas &PdfDocument::beginPage(QSizeF sizePoints)
{
    Q_ASSERT(!d->finished);
    d->beginPage(sizePoints);
    return d->canvas;
}

Canvas &PdfDocument::canvas()
{
    return d->canvas;
}

int PdfDocument::pageCount() const
{
    // A page still being drawn counts, though it is not yet in pageIds.
    return int(d->pageIds.size()) + (d->inPage ? 1 : 0);
}

bool PdfDocument::ok() const
{
    return d->writer.ok();
}

void PdfDocument::finish()
{
    if (d->finished)
        return;
    if (d->pageIds.empty() && !d->inPage)
        d->beginPage(QSizeF(595.276, 841.89));
    d->endPage();
    d->finished = true;
    PdfObjectWriter &w = d->writer;
    // Fonts are written before the catalog because whether any of them is OpenType decides the
    // catalog's version entry.
    const bool openTypeFonts = d->fonts.writeAll();

    QByteArray resources = "<</ProcSet[/PDF/Text/ImageB/ImageC]";
    const QByteArray fonts = d->fonts.resourceEntries();
    if (!fonts.isEmpty())
        resources.append("/Font<<" + fonts + ">>");
    const QByteArray images = d->images.resourceEntries();
    if (!images.isEmpty())
        resources.append("/XObject<<" + images + ">>");
    resources.append(">>");
    w.writeObject(d->resourcesId, resources);

    QByteArray pages = "<</Type/Pages/Count ";
    pdf::appendInt(pages, qint64(d->pageIds.size()));
    pages.append("/Kids[");
    for (size_t i = 0; i < d->pageIds.size(); ++i) {
        // A new line after every 16 references, so the array's lines stay short in a long
        // document.
        if (i)
            pages.append(i % 16 == 0 ? '\n' : ' ');
        pages.append(pdf::ref(d->pageIds[i]));
    }
    pages.append("]>>");
    w.writeObject(d->pagesId, pages);

    // The header says 1.4; an OpenType font file raises the version.
    w.writeObject(d->catalogId, "<</Type/Catalog/Pages " + pdf::ref(d->pagesId)
                                    + (openTypeFonts ? "/Version/1.6>>" : ">>"));

    QByteArray info = "<<";
    if (!d->title.isEmpty()) {
        info.append("/Title");
        pdf::appendTextString(info, d->title);
    }
    if (!d->creator.isEmpty()) {
        info.append("/Creator");
        pdf::appendTextString(info, d->creator);
    }
    info.append("/Producer");
    pdf::appendTextString(info, QStringLiteral("Lodera"));
    const QDateTime now = QDateTime::currentDateTime();
    // The offset in minutes east of UTC: +10800 seconds gives 180 minutes, written +03'00'; an
    // offset of zero is written Z.
    const int offset = now.offsetFromUtc() / 60;
    // Local time, which the offset written after it qualifies.
    info.append("/CreationDate(D:" + now.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1());
    info.append(offset == 0 ? QByteArray("Z")
                            : QString::asprintf("%c%02d'%02d'", offset < 0 ? '-' : '+', qAbs(offset) / 60, qAbs(offset) % 60)
                                  .toLatin1());
    info.append(")>>");
    w.writeObject(d->infoId, info);
    w.finish(d->catalogId, d->infoId);
}
