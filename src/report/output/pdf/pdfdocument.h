#pragma once
// A PDF file written page by page by the program's own PDF canvas.
//
// Each page's drawing goes into a content stream that is compressed and
// written out as soon as the page ends, so the memory a document needs does
// not grow with its pages: what stays until the end is one offset per object,
// the glyphs each font has used and one entry per distinct picture. finish()
// then writes the fonts (each a subset of its glyphs with a map back to
// Unicode), the page tree, the document information and the cross-reference
// table.
//
// The canvas draws in device pixels at the document's resolution, (0, 0) at
// the top-left corner of the page, like every other canvas of the engine.
#include <QSizeF>
#include <QString>

#include <memory>

class Canvas;
class QIODevice;

class PdfDocument
{
public:
    // Writes to `out`, which must be open for writing, as pages end; `dpi` is
    // the resolution of the canvas's device pixels.
    PdfDocument(QIODevice &out, int dpi);
    ~PdfDocument();
    PdfDocument(const PdfDocument &) = delete;
    PdfDocument &operator=(const PdfDocument &) = delete;

    void setTitle(const QString &title);
    void setCreator(const QString &creator);

    // Ends the page being drawn, if any, and starts one of `sizePoints`
    // (width and height in points as the page is seen). The canvas stays the
    // same object for the whole document.
    Canvas &beginPage(QSizeF sizePoints);
    Canvas &canvas();
    int pageCount() const;

    // Ends the last page and writes everything that follows the pages. A
    // document without pages gets one empty A4 page. Nothing may be drawn
    // afterwards.
    void finish();
    // False once a write to the device has failed.
    bool ok() const;

private:
    class Private;
    std::unique_ptr<Private> d;
};
