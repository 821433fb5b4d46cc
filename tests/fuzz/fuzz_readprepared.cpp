// Fuzzes reading a prepared report: whatever the bytes, ReadPrepared either
// takes them or raises an error, and every page it took can be measured,
// rebuilt and written again (both with the whole document in memory and with
// pages left in the stream for later). Beyond "no crash, no hang, no leak" it
// checks that nothing taken is lost on the way out: what one store wrote, a
// second store reads and writes again byte for byte.
#include "fuzzrequire.h"
#include "platform/loderaerror.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportpage.h"
#include "report/output/pages/tfrxpreviewpages.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdint>

namespace {

QByteArray writeStore(TfrxPreviewPages &store)
{
    QByteArray out;
    QBuffer sink(&out);
    sink.open(QIODevice::WriteOnly);
    store.WritePrepared(&sink);
    return out;
}

// False when the store refused the bytes.
bool readStore(TfrxPreviewPages &store, QBuffer &in, TfrxXMLLoad mode)
{
    try {
        store.ReadPrepared(&in, mode);
        return true;
    } catch (const LoderaError &) {
        require(store.PageCount() == 0);
        return false;
    }
}

void readAll(const QByteArray &bytes, TfrxXMLLoad mode)
{
    QBuffer in;
    in.setData(bytes);
    in.open(QIODevice::ReadOnly);
    TfrxReport report;
    TfrxPreviewPages store(&report);
    if (!readStore(store, in, mode))
        return;
    for (int i = 0; i < store.PageCount() && i < 60; ++i) {
        store.PagePixelSize(i);
        store.BuildPage(i);
    }
    const QByteArray once = writeStore(store);

    QBuffer again;
    again.setData(once);
    again.open(QIODevice::ReadOnly);
    TfrxReport report2;
    TfrxPreviewPages copy(&report2);
    require(readStore(copy, again, mode));
    require(copy.PageCount() == store.PageCount());
    require(writeStore(copy) == once);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    readAll(bytes, TfrxXMLLoad::Complete);
    readAll(bytes, TfrxXMLLoad::AllowPartial);
    return 0;
}
