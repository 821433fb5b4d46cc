/*
 * Moves PDF writing onto a background thread through a bounded queue. The calling thread reserves
 * numbers and posts jobs; the thread started in the constructor takes them in order, records each
 * object's byte offset, compresses streams and writes to the device. finish() posts a Finish job
 * and blocks until the trailer is out; the destructor posts Stop and joins, so every job posted
 * before it is written. m_mutex and m_changed guard the queue and m_finished, while position,
 * offsets, digest and deflaters are touched only by the writing thread.
 */
#include "report/output/pdf/pdfobjectwriter.h"

#include <QCryptographicHash>
#include <QIODevice>

#include <cstdio>

namespace {

// How many objects may wait for the writing thread: enough to keep it busy,
// few enough that the pages waiting take little memory.
constexpr size_t MaxWaiting = 4;

} // namespace

PdfObjectWriter::PdfObjectWriter(QIODevice &out)
    : m_out(out)
    , m_thread(&PdfObjectWriter::run, this)
{
}

PdfObjectWriter::~PdfObjectWriter()
{
    // Stop goes through the queue like any job, so everything posted earlier is written before the
    // thread returns.
    post(Job{Job::Stop});
    m_thread.join();
}

int PdfObjectWriter::reserve()
{
    // Numbers start at 1 because entry 0 of the cross-reference table is the free head.
    return m_nextId++;
}

void PdfObjectWriter::post(Job job)
{
    std::unique_lock lock(m_mutex);
    // One condition variable serves both sides: the poster waits here while MaxWaiting jobs are
    // queued, and the notify below wakes the writing thread.
    m_changed.wait(lock, [this] { return m_jobs.size() < MaxWaiting; });
    m_jobs.push_back(std::move(job));
    m_changed.notify_all();
}

void PdfObjectWriter::writeObject(int id, QByteArray dictionary)
{
    Job job{Job::Object, id};
    job.dictionary = std::move(dictionary);
    post(std::move(job));
}

void PdfObjectWriter::writeStream(int id, QByteArray dictionary, QByteArray data, bool compress)
{
    Job job{Job::Stream, id};
    job.dictionary = std::move(dictionary);
    job.data = std::move(data);
    job.compress = compress;
    post(std::move(job));
}

void PdfObjectWriter::writeContentStream(int id, std::string data)
{
    Job job{Job::Content, id};
    job.content = std::move(data);
    post(std::move(job));
}

void PdfObjectWriter::finish(int rootId, int infoId)
{
    Job job{Job::Finish, rootId};
    job.infoId = infoId;
    post(std::move(job));
    std::unique_lock lock(m_mutex);
    // m_finished is set by run() only after writeTrailer() has returned.
    m_changed.wait(lock, [this] { return m_finished; });
}

void PdfObjectWriter::run()
{
    // The comment's bytes above 127 tell file transfer programs the file is binary.
    write(QByteArrayLiteral("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"));
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_jobs.empty(); });
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Notifying after the pop lets a post() blocked on a full queue go on.
            m_changed.notify_all();
        }
        if (job.kind == Job::Stop)
            return;
        if (job.kind == Job::Finish) {
            writeTrailer(job.id, job.infoId);
            std::lock_guard lock(m_mutex);
            m_finished = true;
            m_changed.notify_all();
            continue;
        }
        writeBody(job);
    }
}

void PdfObjectWriter::write(const char *data, qsizetype size)
{
    // After a short write m_ok stays false, and every later write returns at once without counting
    // bytes.
    if (!m_ok)
        return;
    if (m_out.write(data, size) != size)
        m_ok = false;
    // m_pos counts the bytes handed to the device; these are the offsets the cross-reference table
    // records.
    m_pos += size;
}

void PdfObjectWriter::writeBody(const Job &job)
{
    // Objects may arrive out of number order, so the table grows on demand, and -1 marks a number
    // not yet written.
    if (size_t(job.id) >= m_offsets.size())
        m_offsets.resize(size_t(job.id) + 1, -1);
    Q_ASSERT(m_offsets[job.id] < 0);
    m_offsets[job.id] = m_pos;
    QByteArray head;
    pdf::appendInt(head, job.id);
    head.append(" 0 obj\n");
    write(head);
    switch (job.kind) {
    case Job::Object:
        write(job.dictionary);
        break;
    case Job::Stream:
        writeStreamBody(job.dictionary, job.data.constData(), job.data.size(), job.compress ? &m_default : nullptr);
        break;
    case Job::Content:
        // Content streams carry no extra dictionary entries and always use the fast compressor.
        writeStreamBody(QByteArray(), job.content.data(), qsizetype(job.content.size()), &m_fast);
        break;
    case Job::Finish:
    case Job::Stop:
        break;
    }
    write(QByteArrayLiteral("\nendobj\n"));
}

void PdfObjectWriter::writeStreamBody(const QByteArray &dictionary, const char *data, qsizetype size,
                                      pdf::Deflater *deflater)
{
    const QByteArray packed = deflater ? deflater->compress(data, size) : QByteArray();
    // An empty result, from a failed compression or from having no deflater, falls back to the raw
    // bytes without /Filter.
    const bool flate = !packed.isEmpty();
    // fromRawData wraps the job's bytes without copying; they outlive this call.
    const QByteArray body = flate ? packed : QByteArray::fromRawData(data, size);
    QByteArray head = "<<";
    head.append(dictionary);
    head.append("/Length ");
    pdf::appendInt(head, body.size());
    if (flate)
        head.append("/Filter/FlateDecode");
    head.append(">>\nstream\n");
    write(head);
    write(body);
    write(QByteArrayLiteral("\nendstream"));
    // The digest takes up to 256 bytes of each stream until it holds 4096 or more; for example,
    // sixteen large streams fill it, so hashing cost stays bounded.
    if (m_digest.size() < 4096)
        m_digest.append(body.left(256));
}

void PdfObjectWriter::writeTrailer(int rootId, int infoId)
{
    // Every number given out has its object by now.
    m_offsets.resize(size_t(m_nextId), -1);
    const qint64 xref = m_pos;
    QByteArray table = "xref\n0 ";
    pdf::appendInt(table, qint64(m_offsets.size()));
    table.append("\n0000000000 65535 f \n");
    char entry[24];
    for (size_t i = 1; i < m_offsets.size(); ++i) {
        Q_ASSERT(m_offsets[i] >= 0);
        // Each entry is exactly 20 bytes: ten offset digits, a space, five generation digits, a
        // space, "n", a space and a newline; the buffer of 24 leaves room for snprintf's
        // terminator.
        std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", static_cast<long long>(qMax<qint64>(m_offsets[i], 0)));
        table.append(entry, 20);
    }
    // The final length joins the digest, so files whose sampled bytes match but whose lengths
    // differ get different identifiers.
    m_digest.append(QByteArray::number(m_pos));
    const QByteArray id = QCryptographicHash::hash(m_digest, QCryptographicHash::Md5).toHex().toUpper();
    table.append("trailer\n<</Size ");
    pdf::appendInt(table, qint64(m_offsets.size()));
    table.append("/Root ");
    pdf::appendInt(table, rootId);
    table.append(" 0 R/Info ");
    pdf::appendInt(table, infoId);
    table.append(" 0 R/ID[<" + id + "><" + id + ">]>>\nstartxref\n");
    // startxref gives the offset of the "xref" keyword captured before the table was built.
    pdf::appendInt(table, xref);
    table.append("\n%%EOF\n");
    write(table);
}
