// Fuzzes the reader of .ods spreadsheets: the zip and content.xml with its repeated rows and cells,
// with the checks of readerfuzz.h.
#include "readerfuzz.h"
#include "sheets/odsreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(&sheets::OdsReader::read, data, size);
}
