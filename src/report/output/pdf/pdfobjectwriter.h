#pragma once
// The file layer of the PDF writer: numbered objects written one after the
// other, and at the end the cross-reference table and the trailer.
//
// What it writes is a small, plain subset of PDF 1.4: a header with a binary
// comment line; indirect objects "n 0 obj ... endobj", each written whole
// once its number is known (numbers may be reserved earlier, so a page can
// point to a font that is written only at the end); streams with their length
// given directly and compressed with Flate unless told otherwise; one classic
// cross-reference table of 20-byte entries (no object streams, no incremental
// updates, no encryption); and a trailer naming the catalogue and the
// document information, with a file identifier derived from the content.
// Every object number given out must be written before finish().
#include "report/output/pdf/pdfsyntax.h"

#include <QByteArray>

#include <vector>

class QIODevice;

class PdfObjectWriter
{
public:
    explicit PdfObjectWriter(QIODevice &out);

    // A new object number; the object is written later with beginObject().
    int reserve();

    // Starts object `id`; the body follows through write(), then endObject().
    void beginObject(int id);
    void endObject();
    // A whole object whose body is `dictionary` (a PDF dictionary's text).
    void writeObject(int id, const QByteArray &dictionary);
    // A stream object: `dictionary` holds the entries besides /Length and
    // /Filter, without the << >>; the data is compressed when `compress`.
    void writeStream(int id, const QByteArray &dictionary, const QByteArray &data, bool compress = true);
    // Pages' content streams are compressed fast: the text of a page shrinks
    // to a fifth at a low level already, and a high one costs several times
    // the time for a few per cent. Fonts and pictures, written once, at the
    // default level.
    void writeContentStream(int id, const QByteArray &data);

    void write(const QByteArray &bytes);
    void write(const char *text);

    // The cross-reference table and the trailer; the file ends here.
    void finish(int rootId, int infoId);

    bool ok() const { return m_ok; }
    qint64 written() const { return m_pos; }

private:
    QIODevice &m_out;
    qint64 m_pos = 0;
    bool m_ok = true;
    std::vector<qint64> m_offsets{0}; // by object number; 0 is the free head
    QByteArray m_digest;              // what the file identifier is made of
    pdf::Deflater m_fast{3};
    pdf::Deflater m_default{6};
    void writeCompressed(int id, const QByteArray &dictionary, const QByteArray &data, pdf::Deflater *deflater);
};
