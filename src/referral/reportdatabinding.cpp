/*
 * Adapts a db::Dataset to the report engine's dataset source. Most methods pass straight through
 * to the dataset, and field types are mapped to the engine's kinds. While the engine holds the
 * AfterOpen slot, the dataset's own handler is chained after the report's. runStarted records the
 * current row and opens a read scope on the connection. runEnded moves back to that row and then
 * drops the scope.
 */
#include "referral/reportdatabinding.h"

#include "records/db/dataset.h"
#include "report/engine/tfrxdbdataset.h"

#include <utility>

namespace {

// String, WideString and Memo all count as text; any type not listed becomes Other.
TfrxSourceFieldKind kindOf(db::FieldType type)
{
    switch (type) {
    case db::FieldType::String:
    case db::FieldType::WideString:
    case db::FieldType::Memo: return TfrxSourceFieldKind::Text;
    case db::FieldType::Boolean: return TfrxSourceFieldKind::Boolean;
    case db::FieldType::DateTime: return TfrxSourceFieldKind::DateTime;
    case db::FieldType::LargeInt: return TfrxSourceFieldKind::LargeInt;
    case db::FieldType::Blob: return TfrxSourceFieldKind::Blob;
    default: return TfrxSourceFieldKind::Other;
    }
}
} // namespace

ReportDataBinding::ReportDataBinding(db::Dataset &dataset, QObject *parent, const QString &keyColumn)
    : QObject(parent), m_dataset(dataset), m_keyColumn(keyColumn)
{
    // The dataset may go first (the main window tears down in its own order).
    connect(&dataset, &QObject::destroyed, this, [this] {
        m_hooked = false;
        m_startKnown = false;
        // With both flags cleared, neither runEnded nor the destructor touches the destroyed
        // dataset: giveBackStart and unhookAfterOpen return at once.
        m_readScope.reset();
    });
}

ReportDataBinding::~ReportDataBinding()
{
    // Puts the dataset's own AfterOpen handler back if the report still holds the slot.
    unhookAfterOpen();
}

void ReportDataBinding::runStarted()
{
    rememberStart();
    // A second runStarted before runEnded keeps the scope already held instead of opening another.
    if (!m_readScope)
        m_readScope = std::make_unique<db::Connection::ReadScope>(m_dataset.connection());
}

void ReportDataBinding::runEnded()
{
    // Called while the run unwinds, maybe because of an error: nothing may
    // leave here. Giving back the row re-runs the detail queries, which the
    // same fault can break again; the clerk has seen the run's error already,
    // so this one only goes to the log.
    try {
        giveBackStart();
    } catch (const std::exception &e) {
        qWarning("Rapor sonrası '%s' eski kaydına dönemedi: %s", qPrintable(m_dataset.name()), e.what());
    } catch (...) {
        qWarning("Rapor sonrası '%s' eski kaydına dönemedi.", qPrintable(m_dataset.name()));
    }
    // The scope is released only after the cursor is back, so the queries re-run by that move
    // still run inside it.
    m_readScope.reset();
}

void ReportDataBinding::rememberStart()
{
    // Everything left from the previous run is cleared first, so a closed or empty dataset leaves
    // nothing to give back.
    m_startKnown = false;
    m_startKey = QVariant();
    m_startMark.free();
    if (!m_dataset.isActive() || m_dataset.isEmpty())
        return;
    if (!m_keyColumn.isEmpty()) {
        const db::Field *key = m_dataset.findField(m_keyColumn);
        // A null key value cannot find the row again, so the bookmark is used instead.
        if (key && !key->value().isNull()) {
            m_startKey = key->value();
            m_startKnown = true;
            return;
        }
    }
    m_startMark = m_dataset.bookmark();
    m_startKnown = m_startMark.isValid();
}

void ReportDataBinding::giveBackStart()
{
    // std::exchange clears the flag before any move, so a second call does nothing, even when the
    // move below throws.
    if (!std::exchange(m_startKnown, false))
        return;
    if (!m_dataset.isActive() || m_dataset.isEmpty())
        return;
    // m_startKey is valid only when rememberStart took the key path; otherwise the bookmark
    // decides.
    if (m_startKey.isValid()) {
        const db::Field *key = m_dataset.findField(m_keyColumn);
        // Already there: moving would only run the details once more.
        if (!key || (m_dataset.state() == db::DatasetState::Browse && !m_dataset.eof()
                     && key->value() == m_startKey))
            return;
        m_dataset.locate(m_keyColumn, m_startKey);
        return;
    }
    // When the dataset no longer accepts the bookmark, the cursor stays where it is, and the
    // bookmark is left for the next rememberStart to free.
    if (!m_dataset.bookmarkValid(m_startMark))
        return;
    // Moving only when off the row avoids re-running the details; at eof the cursor moves even if
    // the bookmarks compare equal.
    if (m_dataset.eof() || m_dataset.compareBookmarks(m_dataset.bookmark(), m_startMark) != 0)
        m_dataset.gotoBookmark(m_startMark);
    m_dataset.freeBookmark(m_startMark);
}

TfrxDBDataset *ReportDataBinding::makeReportDataset(db::Dataset &dataset, const QString &name, QObject *owner,
                                                    const QString &keyColumn)
{
    // The owner holds the binding and the binding holds the engine dataset, so deleting either one
    // takes the engine dataset with it.
    auto *binding = new ReportDataBinding(dataset, owner, keyColumn);
    auto *report = new TfrxDBDataset();
    report->setParent(binding);
    report->SetName(name);
    report->SetCloseDataSource(false);
    report->SetDataSet(binding, binding);
    return report;
}

QString ReportDataBinding::sourceName() const { return m_dataset.name(); }
void ReportDataBinding::open() { m_dataset.open(); }
void ReportDataBinding::close() { m_dataset.close(); }
bool ReportDataBinding::isActive() const { return m_dataset.isActive(); }
void ReportDataBinding::first() { m_dataset.first(); }
void ReportDataBinding::next() { m_dataset.next(); }
void ReportDataBinding::prior() { m_dataset.prior(); }
bool ReportDataBinding::eof() const { return m_dataset.eof(); }
int ReportDataBinding::recordCount() const { return m_dataset.recordCount(); }

void ReportDataBinding::rememberCurrent() { m_mark = m_dataset.bookmark(); }
// Needs both a taken bookmark and the dataset's acceptance of it.
bool ReportDataBinding::hasRemembered() const { return m_mark.isValid() && m_dataset.bookmarkValid(m_mark); }

bool ReportDataBinding::atRemembered() const
{
    // At eof the cursor never counts as being on the remembered row, whatever the bookmarks would
    // compare to.
    return hasRemembered() && !m_dataset.eof() && m_dataset.compareBookmarks(m_dataset.bookmark(), m_mark) == 0;
}

void ReportDataBinding::gotoRemembered() { m_dataset.gotoBookmark(m_mark); }
void ReportDataBinding::forgetRemembered() { m_dataset.freeBookmark(m_mark); }

QStringList ReportDataBinding::fieldNames() const { return m_dataset.fieldNames(); }
bool ReportDataBinding::hasField(const QString &name) const { return m_dataset.findField(name) != nullptr; }
// fieldByName is called only so that an unknown name fails as it does there; the field itself is
// discarded.
void ReportDataBinding::requireField(const QString &name) const { m_dataset.fieldByName(name); }
QVariant ReportDataBinding::value(const QString &name) const { return m_dataset.fieldByName(name).value(); }
QString ReportDataBinding::displayText(const QString &name) const { return m_dataset.fieldByName(name).displayText(); }
int ReportDataBinding::displayWidth(const QString &name) const { return m_dataset.fieldByName(name).displayWidth(); }

TfrxSourceFieldKind ReportDataBinding::fieldKind(const QString &name) const
{
    const db::Field *field = m_dataset.findField(name);
    return field ? kindOf(field->dataType()) : TfrxSourceFieldKind::Missing;
}

bool ReportDataBinding::definedField(const QString &name, TfrxSourceFieldKind &kind, int &size) const
{
    // Reads the declared definitions, not the fields; names match regardless of case, and the
    // first match wins.
    const db::FieldDefs defs = m_dataset.fieldDefs();
    for (const db::FieldDef &def : defs) {
        if (def.name.compare(name, Qt::CaseInsensitive) == 0) {
            kind = kindOf(def.type);
            size = def.size;
            return true;
        }
    }
    return false;
}

QByteArray ReportDataBinding::blob(const QString &name) const { return m_dataset.fieldByName(name).blob(); }

void ReportDataBinding::hookAfterOpen(std::function<void()> handler)
{
    // An earlier hook is removed first, so the handler saved below is the program's own, not a
    // previous report handler, and hooks never stack.
    unhookAfterOpen();
    // The previous handler is held twice: once here to put back, once in the
    // chain so it runs after the report's.
    std::function<void(db::Dataset &)> previous = m_dataset.afterOpen();
    m_previous = m_dataset.setAfterOpen([handler = std::move(handler), previous](db::Dataset &ds) {
        handler();
        if (previous)
            previous(ds);
    });
    m_hooked = true;
}

void ReportDataBinding::unhookAfterOpen()
{
    if (!m_hooked)
        return;
    // m_previous may be empty; putting it back then leaves the dataset without an AfterOpen
    // handler, as before the hook.
    m_dataset.setAfterOpen(m_previous);
    m_previous = nullptr;
    m_hooked = false;
}
