#include "report/output/pdf/pdfobjectwriter.h"

#include "report/output/pdf/pdfsyntax.h"

#include <QCryptographicHash>
#include <QIODevice>

#include <cstdio>

PdfObjectWriter::PdfObjectWriter(QIODevice &out)
    : m_out(out)
{
    // The comment's bytes above 127 tell file transfer programs the file is binary.
    write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

int PdfObjectWriter::reserve()
{
    m_offsets.push_back(-1);
    return int(m_offsets.size()) - 1;
}

void PdfObjectWriter::write(const QByteArray &bytes)
{
    if (!m_ok)
        return;
    if (m_out.write(bytes) != bytes.size())
        m_ok = false;
    m_pos += bytes.size();
}

void PdfObjectWriter::write(const char *text)
{
    write(QByteArray::fromRawData(text, qsizetype(qstrlen(text))));
}

void PdfObjectWriter::beginObject(int id)
{
    Q_ASSERT(id > 0 && id < int(m_offsets.size()) && m_offsets[id] < 0);
    m_offsets[id] = m_pos;
    QByteArray head;
    pdf::appendInt(head, id);
    head.append(" 0 obj\n");
    write(head);
}

void PdfObjectWriter::endObject()
{
    write("\nendobj\n");
}

void PdfObjectWriter::writeObject(int id, const QByteArray &dictionary)
{
    beginObject(id);
    write(dictionary);
    endObject();
}

void PdfObjectWriter::writeStream(int id, const QByteArray &dictionary, const QByteArray &data, bool compress)
{
    writeCompressed(id, dictionary, data, compress ? &m_default : nullptr);
}

void PdfObjectWriter::writeContentStream(int id, const QByteArray &data)
{
    writeCompressed(id, QByteArray(), data, &m_fast);
}

void PdfObjectWriter::writeCompressed(int id, const QByteArray &dictionary, const QByteArray &data,
                                      pdf::Deflater *deflater)
{
    const QByteArray packed = deflater ? deflater->compress(data.constData(), data.size()) : QByteArray();
    const bool flate = !packed.isEmpty();
    const QByteArray &body = flate ? packed : data;
    QByteArray head = "<<";
    head.append(dictionary);
    head.append("/Length ");
    pdf::appendInt(head, body.size());
    if (flate)
        head.append("/Filter/FlateDecode");
    head.append(">>\nstream\n");
    beginObject(id);
    write(head);
    write(body);
    write("\nendstream");
    endObject();
    if (m_digest.size() < 4096)
        m_digest.append(body.left(256));
}

void PdfObjectWriter::finish(int rootId, int infoId)
{
    const qint64 xref = m_pos;
    QByteArray table = "xref\n0 ";
    pdf::appendInt(table, qint64(m_offsets.size()));
    table.append("\n0000000000 65535 f \n");
    char entry[24];
    for (size_t i = 1; i < m_offsets.size(); ++i) {
        Q_ASSERT(m_offsets[i] >= 0);
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(qMax<qint64>(m_offsets[i], 0)));
        table.append(entry, 20);
    }
    m_digest.append(QByteArray::number(m_pos));
    const QByteArray id = QCryptographicHash::hash(m_digest, QCryptographicHash::Md5).toHex().toUpper();
    table.append("trailer\n<</Size ");
    pdf::appendInt(table, qint64(m_offsets.size()));
    table.append("/Root ");
    pdf::appendInt(table, rootId);
    table.append(" 0 R/Info ");
    pdf::appendInt(table, infoId);
    table.append(" 0 R/ID[<" + id + "><" + id + ">]>>\nstartxref\n");
    pdf::appendInt(table, xref);
    table.append("\n%%EOF\n");
    write(table);
}
