// Fuzzes the reader of CSV text, in every encoding the reader takes,
// with the checks of readerfuzz.h.
#include "readerfuzz.h"
#include "sheets/csvreader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(&sheets::CsvReader::read, data, size);
}
