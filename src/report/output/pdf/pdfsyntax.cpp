/*
 * Implements the non-template PDF syntax helpers: name escaping, UTF-16 hex text strings, and a
 * reusable zlib compressor whose stream state is hidden behind Deflater::State.
 */
#include "report/output/pdf/pdfsyntax.h"

#include <zlib.h>


namespace pdf {

void appendName(QByteArray &out, const QByteArray &name)
{
    static const char hex[] = "0123456789ABCDEF";
    out.append('/');
    for (char ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        // Regular means printable ASCII other than the delimiters and '#'; a space, for example,
        // becomes "#20".
        const bool regular = c > 0x20 && c < 0x7F && !QByteArrayView("()<>[]{}/%#").contains(ch);
        if (regular) {
            out.append(ch);
        } else {
            out.append('#');
            out.append(hex[c >> 4]);
            out.append(hex[c & 15]);
        }
    }
}

void appendTextString(QByteArray &out, const QString &text)
{
    out.append("<FEFF");
    // QString iterates UTF-16 code units, so a character outside the basic plane comes out as its
    // two surrogate halves.
    for (QChar c : text)
        appendHex4(out, c.unicode());
    out.append('>');
}

struct Deflater::State
{
    z_stream stream{};
    bool ready = false;
};

Deflater::Deflater(int level)
    : d(new State)
{
    // A failed init leaves ready false; compress() then returns empty and the stream is written
    // uncompressed.
    d->ready = deflateInit(&d->stream, level) == Z_OK;
}

Deflater::~Deflater()
{
    if (d->ready)
        deflateEnd(&d->stream);
    delete d;
}

QByteArray Deflater::compress(const char *data, qsizetype size)
{
    if (!d->ready || deflateReset(&d->stream) != Z_OK)
        return {};
    // deflateBound sizes the buffer for the worst case, so a single Z_FINISH call finishes; any
    // other result counts as failure.
    QByteArray out(qsizetype(deflateBound(&d->stream, uLong(size))), Qt::Uninitialized);
    d->stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    d->stream.avail_in = uInt(size);
    d->stream.next_out = reinterpret_cast<Bytef *>(out.data());
    d->stream.avail_out = uInt(out.size());
    if (::deflate(&d->stream, Z_FINISH) != Z_STREAM_END)
        return {};
    // total_out counts only this stream, because deflateReset cleared it.
    out.resize(qsizetype(d->stream.total_out));
    return out;
}

} // namespace pdf
