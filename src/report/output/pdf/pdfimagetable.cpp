/*
 * Gives each distinct picture one image object and a resource index. use() looks an image up first
 * by its Qt cache key, then by a hash of its pixels, size and format with a full comparison, and
 * only on a miss calls write(), which converts the pixels, tests for grey, splits off the alpha
 * channel and hands the streams to the object writer. Entries stay in first-use order, so
 * resourceEntries() lists /Im1, /Im2 and so on in that order. A content match also records the
 * image's cache key, so the next lookup of that image is a single hash probe.
 */
#include "report/output/pdf/pdfimagetable.h"

#include "report/output/pdf/pdfobjectwriter.h"
#include "report/output/pdf/pdfsyntax.h"

namespace {

size_t contentHash(const QImage &image)
{
    // Width, height and format join the byte hash, since equal bytes can still form different
    // images.
    size_t h = qHashBits(image.constBits(), size_t(image.sizeInBytes()), 0);
    return qHashMulti(h, image.width(), image.height(), int(image.format()));
}

QByteArray imageDictionary(const QImage &image, const char *colourSpace)
{
    QByteArray dict = "/Type/XObject/Subtype/Image/Width ";
    pdf::appendInt(dict, image.width());
    dict.append("/Height ");
    pdf::appendInt(dict, image.height());
    dict.append("/ColorSpace");
    dict.append(colourSpace);
    dict.append("/BitsPerComponent 8/Interpolate false");
    return dict;
}

} // namespace

PdfImageTable::PdfImageTable(PdfObjectWriter &writer)
    : m_writer(writer)
{
}

int PdfImageTable::use(const QImage &image)
{
    const auto known = m_byCacheKey.constFind(image.cacheKey());
    if (known != m_byCacheKey.constEnd())
        return m_entries[*known].index;
    const size_t hash = contentHash(image);
    // operator[] creates an empty list for a new hash; write() never touches m_byContent, so this
    // reference stays valid across it.
    std::vector<int> &same = m_byContent[hash];
    for (int position : same) {
        if (m_entries[position].image == image) {
            m_byCacheKey.insert(image.cacheKey(), position);
            return m_entries[position].index;
        }
    }
    const int position = write(image);
    same.push_back(position);
    m_byCacheKey.insert(image.cacheKey(), position);
    return m_entries[position].index;
}

int PdfImageTable::write(const QImage &image)
{
    const bool alpha = image.hasAlphaChannel();
    // Converting to fixed 3- or 4-byte pixels lets both loops below step by a constant.
    const QImage rgb = image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    bool grey = true;
    // The scan stops at the first pixel whose channels differ; an image with no pixels stays grey.
    for (int y = 0; y < h && grey; ++y) {
        const uchar *line = rgb.constScanLine(y);
        const int step = alpha ? 4 : 3;
        for (int x = 0; x < w; ++x, line += step)
            if (line[0] != line[1] || line[1] != line[2]) {
                grey = false;
                break;
            }
    }
    QByteArray pixels, mask;
    pixels.reserve(qsizetype(w) * h * (grey ? 1 : 3));
    if (alpha)
        mask.reserve(qsizetype(w) * h);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const char *>(rgb.constScanLine(y));
        // Opaque colour rows are copied whole; only w*3 bytes are taken, because a scan line may
        // carry padding.
        if (!alpha && !grey) {
            pixels.append(line, qsizetype(w) * 3);
            continue;
        }
        const int step = alpha ? 4 : 3;
        for (int x = 0; x < w; ++x, line += step) {
            if (grey)
                pixels.append(line[0]);
            else
                pixels.append(line, 3);
            if (alpha)
                mask.append(line[3]);
        }
    }
    // Numbers are reserved before anything is posted, so the image dictionary can name its mask by
    // reference.
    const int id = m_writer.reserve();
    QByteArray dict = imageDictionary(rgb, grey ? "/DeviceGray" : "/DeviceRGB");
    if (alpha) {
        const int maskId = m_writer.reserve();
        m_writer.writeStream(maskId, imageDictionary(rgb, "/DeviceGray"), mask);
        dict.append("/SMask " + pdf::ref(maskId));
    }
    m_writer.writeStream(id, dict, pixels);
    // The index is the position plus one, so the first picture is /Im1.
    m_entries.push_back(Entry{image, int(m_entries.size()) + 1, id});
    return int(m_entries.size()) - 1;
}

QByteArray PdfImageTable::resourceEntries() const
{
    QByteArray entries;
    for (const Entry &e : m_entries) {
        entries.append("/Im");
        pdf::appendInt(entries, e.index);
        entries.append(' ' + pdf::ref(e.objectId));
    }
    return entries;
}
