#pragma once
// The pictures of a PDF document, each written once as an image object when a
// page first shows it, however many pages show it again: a logo in a page
// header is one object in the file, not one per page.
//
// A picture is known again by its image data (an image rebuilt from the same
// bytes for every page is still the same picture). Pixels are written as
// 8-bit RGB, or grey when every pixel is grey, compressed with Flate; an
// alpha channel becomes a soft mask. Images are drawn without smoothing, as
// the other canvases draw them.
#include <QByteArray>
#include <QHash>
#include <QImage>

#include <vector>

class PdfObjectWriter;

class PdfImageTable
{
public:
    explicit PdfImageTable(PdfObjectWriter &writer);

    // The resource index of the picture (/Im<index>), written on first use.
    int use(const QImage &image);

    // "/Im1 7 0 R..." for a resource dictionary.
    QByteArray resourceEntries() const;

private:
    struct Entry
    {
        QImage image;
        int index;
        int objectId;
    };
    int write(const QImage &image);

    PdfObjectWriter &m_writer;
    QHash<qint64, int> m_byCacheKey;           // image -> position in m_entries
    QHash<size_t, std::vector<int>> m_byContent; // content hash -> positions
    std::vector<Entry> m_entries;
};
