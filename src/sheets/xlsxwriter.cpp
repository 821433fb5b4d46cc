/*
 * Writes a SheetTable to an .xlsx file through libxlsxwriter, under a temporary name beside the
 * target. The header goes to row 0 in bold and the data rows start at row 1; the columns get
 * writing::columnWidth and the first row is frozen. Each library call hands its status to `keep`,
 * which holds only the first error. The workbook is closed in every case, then the write error and
 * after it the close error become a LoderaError, and the target is replaced only when both are
 * clear.
 */
#include "sheets/xlsxwriter.h"

#include "platform/loderaerror.h"
#include "platform/writefailure.h"
#include "sheets/sheetwriting.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

namespace sheets {

namespace {

// A libxlsxwriter error as the reason of a failed write.
QString reasonOf(lxw_error error)
{
    // The two file-creation errors get a reason of their own, and any other error gets
    // libxlsxwriter's message text.
    if (error == LXW_ERROR_CREATING_XLSX_FILE || error == LXW_ERROR_CREATING_TMPFILE)
        return QStringLiteral("dosya oluşturulamadı ya da diskte yer kalmadı");
    return QString::fromUtf8(lxw_strerror(error));
}

// Any status other than LXW_NO_ERROR throws, with a text naming the target file.
void check(lxw_error error, const QString &fileName)
{
    if (error != LXW_NO_ERROR)
        throw LoderaError(writeFailureText(fileName, reasonOf(error)));
}

// The returned array is a temporary that lives until the end of the calling full expression, so
// its constData stays valid during the worksheet_write_string call.
QByteArray utf8(const QString &text)
{
    return writing::xmlSafe(text).toUtf8();
}

} // namespace

void XlsxWriter::write(const QString &fileName, const SheetTable &table)
{
    // The target itself is touched only by replaceFinal, which is the last step.
    writing::TemporarySibling temporary(fileName);
    const QByteArray path = QFile::encodeName(temporary.path());
    // libxlsxwriter's own temporary files go beside the target, not to /tmp,
    // so a full disk there shows as a failure of this file.
    const QByteArray folder = QFile::encodeName(QFileInfo(temporary.path()).absolutePath());
    lxw_workbook_options options{};
    // The field is a plain char pointer, hence the cast; `folder` lives until the end of write, so
    // it still exists at workbook_close.
    options.tmpdir = const_cast<char *>(folder.constData());
    lxw_workbook *workbook = workbook_new_opt(path.constData(), &options);
    if (!workbook)
        throw LoderaError(writeFailureText(fileName, QStringLiteral("çalışma kitabı oluşturulamadı")));

    const QByteArray sheetName = writing::sheetName(table.name).toUtf8();
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName.constData());
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_format *date = workbook_add_format(workbook);
    format_set_num_format(date, "dd.mm.yyyy");

    // If the header write fails with error A and a later row fails with B, A is reported; the
    // writes after a failure still run.
    lxw_error error = LXW_NO_ERROR;
    const auto keep = [&error](lxw_error e) {
        if (error == LXW_NO_ERROR)
            error = e;
    };
    for (int c = 0; c < table.header.size(); ++c)
        keep(worksheet_write_string(sheet, 0, lxw_col_t(c), utf8(table.header[c]).constData(), bold));
    for (int r = 0; r < table.rows.size(); ++r) {
        const Row &row = table.rows[r];
        // Table row r is sheet row r + 1 because sheet row 0 holds the header.
        const lxw_row_t at = lxw_row_t(r + 1);
        for (int c = 0; c < row.size(); ++c) {
            const QVariant &cell = row[c];
            switch (cell.typeId()) {
            // A null QVariant leaves the cell empty.
            case QMetaType::UnknownType:
                break;
            case QMetaType::QDate:
            case QMetaType::QDateTime: {
                // A QDateTime loses its time, because the cell is written with hour, minute and
                // second set to zero.
                const QDate d = cell.toDate();
                lxw_datetime when{d.year(), d.month(), d.day(), 0, 0, 0.0};
                keep(worksheet_write_datetime(sheet, at, lxw_col_t(c), &when, date));
                break;
            }
            case QMetaType::LongLong:
            case QMetaType::Int:
                keep(worksheet_write_number(sheet, at, lxw_col_t(c), double(cell.toLongLong()), nullptr));
                break;
            // Doubles, bools and every other type are written as their toString text, not as
            // numbers.
            default:
                keep(worksheet_write_string(sheet, at, lxw_col_t(c), utf8(cell.toString()).constData(), nullptr));
            }
        }
    }
    for (int c = 0; c < writing::columnCount(table); ++c)
        keep(worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), writing::columnWidth(table, c), nullptr));
    // Freezing at row 1, column 0 keeps row 0, the header, in view while scrolling.
    worksheet_freeze_panes(sheet, 1, 0);

    // Closing writes the file and frees the workbook, also after an error.
    const lxw_error closed = workbook_close(workbook);
    // The row errors are checked before the close error, so the first failure is the one reported.
    check(error, fileName);
    check(closed, fileName);
    temporary.replaceFinal();
}

} // namespace sheets
