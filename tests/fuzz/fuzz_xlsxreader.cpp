// Fuzzes the reader of .xlsx workbooks: the zip, its relationships, shared strings, styles and the first sheet,
// with the checks of readerfuzz.h.
#include "readerfuzz.h"
#include "sheets/xlsxreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(&sheets::XlsxReader::read, data, size);
}
