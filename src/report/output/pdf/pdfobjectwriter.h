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
//
// Compressing and writing happen on a thread of their own, in the order the
// objects were handed over, while the caller draws the next page: a page's
// stream costs about as much to compress as to draw. At most a few objects
// wait at a time, so memory does not grow with the document. Only finish()
// and ok() look at the result; the device is the writer's alone until
// finish() returns.
#include "report/output/pdf/pdfsyntax.h"

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QIODevice;

class PdfObjectWriter
{
public:
    explicit PdfObjectWriter(QIODevice &out);
    ~PdfObjectWriter();
    PdfObjectWriter(const PdfObjectWriter &) = delete;
    PdfObjectWriter &operator=(const PdfObjectWriter &) = delete;

    // A new object number; the object is written later.
    int reserve();

    // A whole object whose body is `dictionary` (a PDF dictionary's text).
    void writeObject(int id, QByteArray dictionary);
    // A stream object: `dictionary` holds the entries besides /Length and
    // /Filter, without the << >>; the data is compressed when `compress`.
    void writeStream(int id, QByteArray dictionary, QByteArray data, bool compress = true);
    // A page's content stream. Pages' streams are compressed fast: the text
    // of a page shrinks to a fifth at a low level already, and a high one
    // costs several times the time for a few per cent. Fonts and pictures,
    // written once, at the default level.
    void writeContentStream(int id, std::string data);

    // The cross-reference table and the trailer; returns when the file is
    // written to the device.
    void finish(int rootId, int infoId);

    // False once a write to the device has failed.
    bool ok() const { return m_ok; }

private:
    struct Job
    {
        enum Kind { Object, Stream, Content, Finish, Stop } kind;
        int id = 0;
        QByteArray dictionary;
        QByteArray data;
        std::string content;
        bool compress = false;
        int infoId = 0;
    };
    void post(Job job);
    void run();
    // On the writing thread:
    void write(const char *data, qsizetype size);
    void write(const QByteArray &bytes) { write(bytes.constData(), bytes.size()); }
    void writeBody(const Job &job);
    void writeStreamBody(const QByteArray &dictionary, const char *data, qsizetype size, pdf::Deflater *deflater);
    void writeTrailer(int rootId, int infoId);

    QIODevice &m_out;
    std::atomic<bool> m_ok{true};
    int m_nextId = 1;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    bool m_finished = false;

    // The writing thread's own.
    qint64 m_pos = 0;
    std::vector<qint64> m_offsets{0}; // by object number; 0 is the free head
    QByteArray m_digest;              // what the file identifier is made of
    pdf::Deflater m_fast{3};
    pdf::Deflater m_default{6};

    std::thread m_thread; // last: started when everything above exists
};
