#pragma once
// The report engine's view of one of the program's datasets: it lets a
// TfrxDBDataset walk Query1 or QIstatistik without the engine knowing the
// database layer. The binding borrows the dataset's AfterOpen handler slot
// while a report runs and hands it back afterwards, so the program's own
// handler keeps running after the report's.
//
// A run walks the dataset and leaves its cursor wherever the walk stopped:
// on the last staff member after a full list, or anywhere in between when the
// run failed or was cancelled. The rest of the program takes the current row
// as "the" staff member (the referral panel, the personal list, the
// dependants), so the binding gives back the row that was current when the
// run began: by its key column when it has one (the row is found again even
// if the result was read anew), otherwise by its bookmark while the same
// result is still open.
#include "report/engine/tfrxdbdatasetsource.h"
#include "records/db/bookmark.h"
#include "records/db/connection.h"

#include <QObject>
#include <QVariant>
#include <memory>

namespace db {
class Dataset;
class MainDatasets;
}
class TfrxDBDataset;

class ReportDataBinding : public QObject, public TfrxDBDatasetSource
{
public:
    // `keyColumn` names the column that identifies a row ("SiraNo"); empty
    // when the rows have no key of their own.
    explicit ReportDataBinding(db::Dataset &dataset, QObject *parent = nullptr,
                               const QString &keyColumn = QString());
    ~ReportDataBinding() override;

    db::Dataset &dataset() const { return m_dataset; }

    // The program's two report datasets: "frxDBDataset1" over Query1 and
    // "frxDBDataset2" over QIstatistik, both leaving their query open after a
    // run, on the row that was current before it. Bindings and datasets are
    // children of `owner`.
    static TfrxDBDataset *makeReportDataset(db::Dataset &dataset, const QString &name, QObject *owner,
                                            const QString &keyColumn = QString());

    QString sourceName() const override;
    void open() override;
    void close() override;
    bool isActive() const override;
    void first() override;
    void next() override;
    void prior() override;
    bool eof() const override;
    int recordCount() const override;
    void rememberCurrent() override;
    bool hasRemembered() const override;
    bool atRemembered() const override;
    void gotoRemembered() override;
    void forgetRemembered() override;
    QStringList fieldNames() const override;
    bool hasField(const QString &name) const override;
    void requireField(const QString &name) const override;
    QVariant value(const QString &name) const override;
    QString displayText(const QString &name) const override;
    int displayWidth(const QString &name) const override;
    TfrxSourceFieldKind fieldKind(const QString &name) const override;
    bool definedField(const QString &name, TfrxSourceFieldKind &kind, int &size) const override;
    QByteArray blob(const QString &name) const override;
    void hookAfterOpen(std::function<void()> handler) override;
    void unhookAfterOpen() override;
    // A run keeps the connection's read scope, so the detail query that re-runs
    // for every staff member does not lock and check the file every time.
    // The end of a run, however it ended, puts the cursor back on the row
    // that was current at its start.
    void runStarted() override;
    void runEnded() override;

private:
    void rememberStart();
    void giveBackStart();

    db::Dataset &m_dataset;
    db::Bookmark m_mark;
    bool m_hooked = false;
    std::function<void(db::Dataset &)> m_previous;
    std::unique_ptr<db::Connection::ReadScope> m_readScope;
    QString m_keyColumn;
    // The row current when the run began; nothing to give back when the
    // dataset was closed or empty then.
    bool m_startKnown = false;
    QVariant m_startKey;
    db::Bookmark m_startMark;
};
