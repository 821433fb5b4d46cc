/*
 * Holds the rows of one query, or of a whole table, in memory with a cursor and an edit buffer for
 * the current row. open() translates the statement once, fills parameters that match a master
 * column from the master's current row, fetches a ResultSet and binds the fields to its columns.
 * Moves change m_position and go through scrolled(), which re-runs the details through
 * notifyDetails() and tells views; edit() and append() fill the edit buffer, post() writes it
 * through RowWriter and cancel() drops it. Signals raised while controls are disabled are kept as
 * pending flags and emitted once by the outermost enableControls(). A failure of a detail is held
 * until the dataset's own state and signals are complete, then rethrown.
 */
#include "records/db/dataset.h"

#include "platform/loderaerror.h"
#include "platform/turkishcase.h"
#include "records/db/connection.h"
#include "records/db/datevalue.h"
#include "records/db/fieldset.h"
#include "records/db/fieldvalue.h"
#include "records/db/paramlist.h"
#include "records/db/resultset.h"
#include "records/db/rowwriter.h"
#include "records/db/schema.h"
#include "records/db/statementtranslator.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace db {

struct Dataset::Impl {
    ResultSet result;
    FieldSet fields;
    ParamList params;
    // Reset whenever the statement or table changes or updateFieldDefs() is called; open()
    // translates again only when it is empty.
    std::optional<TranslatedStatement> translated; // of the current statement
    // Empty in Browse state; while editing it holds one value per column and is what the fields
    // read and write.
    QVector<QVariant> edit;                     // edit buffer of the current row
    // The row cancel() returns to when it drops an appended row.
    int positionBeforeInsert = -1;
    // Guarded pointers, so a destroyed detail leaves a null entry that the loops skip.
    std::vector<QPointer<Dataset>> details;
    // Raised at each open(), so a bookmark from an earlier run no longer matches even if a serial
    // recurs.
    quint64 generation = 0;
    // Set when activeChanged or stateChanged fell inside a disabled stretch; enableControls()
    // emits each once.
    bool pendingActive = false, pendingState = false;
    // A detail whose re-run for a new master row failed: it is closed rather
    // than showing the rows of the previous master row, and runs again at the
    // master's next move.
    bool rerunDue = false;
};

Dataset::Dataset(Connection &connection, const QString &name, QObject *parent)
    : QObject(parent), m_connection(connection), d(std::make_unique<Impl>())
{
    setObjectName(name);
}

Dataset::~Dataset()
{
    // Removes this dataset from its master's detail list.
    setMasterSource(nullptr);
}

// ---- statement and parameters ------------------------------------------------

static StatementTranslator translator()
{
    // Built afresh on each call from the schema's table names.
    return StatementTranslator(Schema::tableNames());
}

void Dataset::setSql(const QStringList &lines)
{
    m_sql = lines;
    m_tableName.clear();
    d->translated.reset();
    // Translated here only to learn the parameter names, so setParam() works before open(); the
    // translation itself is dropped and made again when the dataset opens.
    d->params.reset(translator().translate(lines.join(QLatin1Char('\n'))).params);
}

void Dataset::setTableName(const QString &table)
{
    m_tableName = table;
    m_sql.clear();
    d->translated.reset();
    // A whole table has no parameters.
    d->params.clear();
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    d->params.set(name, value, objectName());
}

QVariant Dataset::param(const QString &name) const
{
    return d->params.value(name, objectName());
}

bool Dataset::hasParam(const QString &name) const
{
    return d->params.find(name) != nullptr;
}

QStringList Dataset::paramNames() const
{
    return d->params.names();
}

QString Dataset::likePrefix(const QString &text)
{
    // Escapes backslash, percent and underscore so the text is taken literally, then appends one
    // percent: "A_b" gives "A\_b%".
    QString pattern;
    pattern.reserve(text.size() + 1);
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern + QLatin1Char('%');
}

// ---- master and detail ---------------------------------------------------------

void Dataset::setMasterSource(Dataset *master)
{
    if (m_master == master)
        return;
    // Walks the chain of the new master upward; finding this dataset, including master == this,
    // would make a cycle. The check comes before the old link is dropped, so a refused master
    // leaves the old one in place.
    for (Dataset *m = master; m; m = m->m_master)
        if (m == this)
            throw LoderaError(QStringLiteral("'%1' kendi ana veri kümesi olamaz.").arg(objectName()));
    if (m_master) {
        auto &list = m_master->d->details;
        list.erase(std::remove(list.begin(), list.end(), QPointer<Dataset>(this)), list.end());
    }
    m_master = master;
    if (master)
        master->d->details.push_back(this);
}

void Dataset::notifyDetails()
{
    // Every detail follows, even when one of them fails: a detail left with
    // the rows of the previous master row would show them under the new one.
    // The first failure is raised once all have had their turn.
    std::exception_ptr failure;
    // Iterates over a copy, since a handler run by a detail's open() can change the list.
    for (const QPointer<Dataset> &detail : std::vector<QPointer<Dataset>>(d->details)) {
        // Closed details are skipped unless an earlier re-run left them closed.
        if (!detail || !(detail->isActive() || detail->d->rerunDue))
            continue;
        // The detail's controls are not redrawn while it runs again.
        detail->disableControls();
        try {
            // Posts or cancels the detail's pending edit before its rows are replaced.
            detail->checkBrowseMode();
            detail->close();
            detail->open();
        } catch (...) {
            // Only a detail that ended up closed is marked; one that opened but whose own details
            // failed stays open and unmarked.
            if (!detail->isActive())
                detail->d->rerunDue = true;
            if (!failure)
                failure = std::current_exception();
        }
        // Runs on failure too, so each disable is paired and the detail's pending signals go out.
        detail->enableControls();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// ---- open and close --------------------------------------------------------------

QString Dataset::sourceDetail() const
{
    return QStringLiteral("Veri kümesi: %1").arg(objectName());
}

// Adds the dataset's name as the first line of the error detail, so "x" becomes "Veri kümesi:
// <objectName>" then "x"; exceptions other than LoderaError pass unchanged.
template <class Action> auto Dataset::namingErrors(Action &&action) const -> decltype(action())
{
    try {
        return action();
    } catch (const LoderaError &e) {
        throw LoderaError(e.message(), e.detail().isEmpty() ? sourceDetail()
                                                            : sourceDetail() + QLatin1Char('\n') + e.detail());
    }
}

void Dataset::open()
{
    if (isActive())
        return;
    if (!m_connection.isOpen())
        throw LoderaError(QStringLiteral("'%1' açılamadı: veritabanı bağlantısı açık değil.").arg(objectName()));
    if (m_sql.isEmpty() && m_tableName.isEmpty())
        throw LoderaError(QStringLiteral("'%1' açılamadı: sorgu metni boş.").arg(objectName()));
    if (!d->translated)
        d->translated = m_tableName.isEmpty() ? translator().translate(m_sql.join(QLatin1Char('\n')))
                                              : translator().wholeTable(m_tableName);

    // Parameters named like a master column take the master's current value.
    if (m_master)
        for (ParamList::Param &p : d->params.items())
            if (Field *f = m_master->findField(p.name))
                p.value = m_master->isActive() ? f->value() : QVariant();
    const QVector<QVariant> binds = d->params.binds();

    d->result = namingErrors([&] {
        return ResultSet::fetch(m_connection, *d->translated, binds, QStringLiteral("Sorgu çalıştırılamadı"));
    });
    // Raised only after the fetch succeeded, so a failed run leaves old bookmarks as they were.
    ++d->generation;

    d->fields.bind(this, d->result.columns);

    m_sort.clear();
    m_modified = false;
    // On an empty result the cursor is -1 with both bof and eof set.
    m_position = d->result.rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = d->result.rows.empty();
    setState(DatasetState::Browse);
    // Inside a disabled stretch the signal is deferred and sent with isActive() at enable time.
    if (controlsDisabled())
        d->pendingActive = true;
    else
        emit activeChanged(true);
    // Cleared only after the fetch succeeded, so a failed re-run keeps the detail due.
    d->rerunDue = false;
    emitRowsChanged();
    // The list is open and its first row current whatever its details do.
    std::exception_ptr details;
    try {
        notifyDetails();
    } catch (...) {
        details = std::current_exception();
    }
    emitCurrentChanged();
    if (m_afterOpen)
        m_afterOpen(*this);
    if (m_afterScroll)
        m_afterScroll(*this);
    if (details)
        std::rethrow_exception(details);
}

void Dataset::close()
{
    // Cleared even when already closed, so an explicit close stops the master's next move from
    // re-running a failed detail.
    d->rerunDue = false;
    if (!isActive())
        return;
    // Closing forgets the rows and any pending edit; callers that must keep
    // typed changes call checkBrowseMode() first (see replaceStatement).
    d->result.rows.clear();
    d->edit.clear();
    m_position = -1;
    m_bof = m_eof = true;
    m_modified = false;
    setState(DatasetState::Inactive);
    if (controlsDisabled())
        d->pendingActive = true;
    else
        emit activeChanged(false);
    emitRowsChanged();
}

void Dataset::requery()
{
    // Posts or cancels any edit first; close() alone would drop typed values.
    checkBrowseMode();
    close();
    open();
}

// ---- signals ---------------------------------------------------------------------

void Dataset::setState(DatasetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    if (controlsDisabled())
        d->pendingState = true;
    else
        emit stateChanged(state);
}

void Dataset::emitRowsChanged()
{
    if (controlsDisabled())
        m_pendingRows = true;
    else
        emit rowsChanged();
}

void Dataset::emitCurrentChanged()
{
    if (controlsDisabled())
        m_pendingCurrent = true;
    else
        emit currentChanged();
}

void Dataset::disableControls()
{
    ++m_disableCount;
}

void Dataset::enableControls()
{
    // A call at count zero is ignored; with two nested disables the first enable only lowers the
    // count to 1 and the second emits.
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    const bool active = std::exchange(d->pendingActive, false);
    const bool state = std::exchange(d->pendingState, false);
    const bool rows = std::exchange(m_pendingRows, false);
    const bool current = std::exchange(m_pendingCurrent, false);
    // activeChanged carries the state at enable time, so a close followed by an open within one
    // stretch is reported once as active.
    if (active)
        emit activeChanged(isActive());
    if (state)
        emit stateChanged(m_state);
    if (rows)
        emit rowsChanged();
    if (current)
        emit currentChanged();
}

Dataset::Handler Dataset::setAfterOpen(Handler handler)
{
    return std::exchange(m_afterOpen, std::move(handler));
}

void Dataset::scrolled(bool recordChanged)
{
    // The move has happened: views and the handler hear of it even when a
    // detail could not follow, so what they show is the current row.
    std::exception_ptr details;
    // A false recordChanged is a reorder that keeps the same record current, so the details are
    // not run again.
    if (recordChanged) {
        try {
            notifyDetails();
        } catch (...) {
            details = std::current_exception();
        }
    }
    emitCurrentChanged();
    if (m_afterScroll)
        m_afterScroll(*this);
    if (details)
        std::rethrow_exception(details);
}

// ---- checks ----------------------------------------------------------------------

static void requireActive(const Dataset &ds, const char *action)
{
    if (!ds.isActive())
        throw LoderaError(QStringLiteral("'%1' kapalı; %2 yapılamaz.").arg(ds.objectName(), QString::fromUtf8(action)));
}

// ---- navigation ------------------------------------------------------------------

bool Dataset::isEmpty() const
{
    return d->result.rows.empty();
}

int Dataset::recordCount() const
{
    return int(d->result.rows.size());
}

int Dataset::recNo() const
{
    return m_position + 1;
}

void Dataset::first()
{
    requireActive(*this, "başa gitme");
    checkBrowseMode();
    m_position = isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = isEmpty();
    scrolled(true);
}

void Dataset::last()
{
    requireActive(*this, "sona gitme");
    checkBrowseMode();
    // On an empty list this leaves the position at -1 with bof and eof both true.
    m_position = recordCount() - 1;
    m_eof = true;
    m_bof = isEmpty();
    scrolled(true);
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

int Dataset::moveBy(int n)
{
    requireActive(*this, "kayıt değiştirme");
    checkBrowseMode();
    if (isEmpty()) {
        m_bof = m_eof = true;
        return 0;
    }
    // Computed in 64 bits so that m_position + n cannot overflow. With 10 rows at index 8,
    // moveBy(5) targets 9, moves 1 and sets eof.
    const qint64 target = std::clamp<qint64>(qint64(m_position) + n, 0, recordCount() - 1);
    const int moved = int(target - m_position);
    m_eof = n > 0 && moved < n;
    m_bof = n < 0 && moved > n;
    // Staying on the same row emits nothing and does not re-run the details.
    if (moved == 0)
        return 0;
    m_position = int(target);
    scrolled(true);
    return moved;
}

void Dataset::setRecNo(int recNo)
{
    requireActive(*this, "kayıt değiştirme");
    if (isEmpty())
        return;
    // The requested number is clamped to 1..count, so 0 goes to the first row and a number past
    // the end goes to the last.
    moveBy(std::clamp(recNo, 1, recordCount()) - 1 - m_position);
}

bool Dataset::locate(const QString &fieldName, const QVariant &value, LocateMatch match)
{
    requireActive(*this, "arama");
    const Field &field = fieldByName(fieldName);
    checkBrowseMode();
    const int column = field.m_column;
    const FieldType type = field.dataType();
    const bool text = type == FieldType::String || type == FieldType::WideString || type == FieldType::Memo;
    const QString wanted = value.toString();
    QVariant typed;
    // A non-text value is converted to the field's type once; a value that cannot be converted
    // matches no row, so the search fails without raising.
    if (!text) {
        try {
            typed = FieldValue::convert(type, value, field.fieldName());
        } catch (const LoderaError &) {
            return false;
        }
    }
    for (size_t i = 0; i < d->result.rows.size(); ++i) {
        const QVariant &v = d->result.rows[i]->values[column];
        bool hit;
        // Text, and every prefix search including one on numbers, compares display text with
        // Turkish case folding; null values never match this way.
        if (text || match == LocateMatch::Prefix) {
            if (v.isNull())
                continue;
            const QString s = FieldValue::displayText(type, v);
            hit = match == LocateMatch::Prefix ? platform::turkishFoldStartsWith(s, wanted)
                                               : platform::turkishFoldEquals(s, wanted);
        } else {
            hit = FieldValue::same(v, typed);
        }
        // The first matching row from the top of the current order wins.
        if (hit) {
            m_position = int(i);
            m_bof = m_eof = false;
            scrolled(true);
            return true;
        }
    }
    return false;
}

void Dataset::setSort(const QString &sortText)
{
    if (!isActive()) {
        m_sort = sortText;
        return;
    }
    checkBrowseMode();
    // The current row is remembered by its serial so that it stays current after the rows are
    // reordered.
    const quint64 current = m_position >= 0 ? d->result.rows[m_position]->serial : 0;
    d->result.sort(sortText, objectName());
    m_sort = sortText;
    const int oldPosition = m_position;
    if (current)
        m_position = d->result.rowOfSerial(current);
    emitRowsChanged();
    // The same record is still current, so views are told without the details being re-run.
    if (m_position != oldPosition)
        scrolled(false);
    else
        emitCurrentChanged();
}

// ---- editing ---------------------------------------------------------------------

// A change the file now holds, after which something failed (a detail that
// could not follow the new row): the clerk must read that the change is
// stored, or a second try would store it twice or delete the next row.
[[noreturn]] static void rethrowAfterStore(std::exception_ptr failure, const QString &done)
{
    try {
        // Only a LoderaError gets the "stored" prefix; any other exception leaves as it is.
        std::rethrow_exception(failure);
    } catch (const LoderaError &e) {
        throw LoderaError(QStringLiteral("%1; ancak ardından bağlı listeler okunamadı. %2").arg(done, e.message()),
                          e.detail());
    }
}

static void requireWritable(const Dataset &ds, const ResultSet &result)
{
    // An empty base table means the result cannot be written back row by row.
    if (result.baseTable.isEmpty())
        throw LoderaError(QStringLiteral("'%1' değiştirilemez: satırları tek bir tablodan gelmiyor.").arg(ds.objectName()));
}

void Dataset::append()
{
    // A detail that could not follow its master runs now: the new row must
    // join the rows of the master's current row, and the disk may be well again.
    if (!isActive() && d->rerunDue)
        open();
    requireActive(*this, "kayıt ekleme");
    requireWritable(*this, d->result);
    checkBrowseMode();
    auto row = std::make_unique<ResultRow>();
    // The serial is unique within this result, so bookmarks and setSort() can find the new row.
    row->serial = d->result.nextSerial++;
    row->values.resize(int(d->result.columns.size()));
    d->edit = row->values;
    // A new detail row belongs to the master's current row.
    if (m_master && m_master->isActive()) {
        for (const ParamList::Param &p : d->params.items()) {
            Field *own = findField(p.name);
            Field *theirs = m_master->findField(p.name);
            // Only parameters named like a bound field on both sides are copied, converted to this
            // dataset's type, linking the new row to the master's current row.
            if (own && theirs && own->isBound() && theirs->isBound())
                d->edit[own->m_column] = FieldValue::convert(own->dataType(), theirs->value(), own->fieldName());
        }
    }
    d->positionBeforeInsert = m_position;
    // The new row is placed at the end, whatever the sort.
    d->result.rows.push_back(std::move(row));
    m_position = recordCount() - 1;
    m_bof = m_eof = false;
    m_modified = false;
    setState(DatasetState::Insert);
    emitRowsChanged();
    scrolled(true);
}

void Dataset::edit()
{
    requireActive(*this, "düzenleme");
    if (isEditing())
        return;
    // Editing an empty list starts an insert.
    if (isEmpty())
        return append();
    requireWritable(*this, d->result);
    d->edit = d->result.rows[m_position]->values;
    m_modified = false;
    setState(DatasetState::Edit);
    emitCurrentChanged();
}

void Dataset::post()
{
    requireActive(*this, "kaydetme");
    if (!isEditing())
        return;
    // A handler that throws stops the post and leaves the row in its edit state.
    if (m_beforePost)
        m_beforePost(*this);
    ResultRow &row = *d->result.rows[m_position];
    const std::size_t n = d->result.columns.size();
    std::vector<bool> changed(n);
    const bool inserting = m_state == DatasetState::Insert;
    // A new row passes only its non-null values as changed; an edited row passes the columns that
    // differ from the stored values.
    for (std::size_t c = 0; c < n; ++c)
        changed[c] = inserting ? !(d->edit[int(c)].isNull() || !d->edit[int(c)].isValid())
                               : !FieldValue::same(d->edit[int(c)], row.values[int(c)]);
    RowWriter writer(m_connection, d->result);
    namingErrors([&] {
        if (inserting) {
            RowWriter::Stored stored = writer.insert(d->edit, changed);
            // The values the writer returns replace the buffer, so the stored row shows what the
            // writer returned, such as its key.
            row.rowid = stored.rowid;
            row.values = std::move(stored.values);
        } else {
            row.values = conflictsReread(row.rowid,
                                         [&] { return writer.update(row.rowid, row.values, d->edit, changed); });
        }
    });
    d->edit.clear();
    m_modified = false;
    setState(DatasetState::Browse);
    emitRowsChanged();
    // A stored new row has its key now, which its details follow.
    std::exception_ptr details;
    // Only an insert re-runs the details, since only then does the row have a new key; an update
    // stays on the same row.
    if (inserting) {
        try {
            notifyDetails();
        } catch (...) {
            details = std::current_exception();
        }
    }
    emitCurrentChanged();
    if (details)
        rethrowAfterStore(details, QStringLiteral("Kayıt yazıldı"));
}

template <class Store> auto Dataset::conflictsReread(qint64 rowid, Store &&store) -> decltype(store())
{
    // On RowChangedError the stale edit is dropped and the list reread, standing on the same row
    // if it is still there, and the error is raised again as a plain LoderaError.
    try {
        return store();
    } catch (const RowChangedError &e) {
        // The edit is dropped and the list read again, standing on the same
        // row when it is still there, in the order the clerk had chosen.
        const QString sortText = m_sort;
        d->edit.clear();
        m_modified = false;
        setState(DatasetState::Browse);
        close();
        open();
        // open() clears the sort, so the clerk's order is applied again.
        if (!sortText.isEmpty())
            setSort(sortText);
        for (int r = 0; r < recordCount(); ++r) {
            if (d->result.rows[size_t(r)]->rowid == rowid) {
                // If the row is gone no move is made and the cursor stays where open() put it, on
                // the first row.
                moveBy(r - m_position);
                break;
            }
        }
        throw LoderaError(e.message(), e.detail());
    }
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == DatasetState::Insert;
    d->edit.clear();
    m_modified = false;
    if (inserting) {
        d->result.rows.erase(d->result.rows.begin() + m_position);
        // With 3 rows and index 1 current, append goes to index 3 and cancel returns to 1; on a
        // list that was empty, clamp(-1, -1, -1) leaves -1.
        m_position = std::clamp(d->positionBeforeInsert, isEmpty() ? -1 : 0, recordCount() - 1);
        m_bof = m_eof = isEmpty();
    }
    setState(DatasetState::Browse);
    emitRowsChanged();
    if (inserting)
        scrolled(true);
    else
        emitCurrentChanged();
}

void Dataset::deleteRecord()
{
    requireActive(*this, "silme");
    // A row being inserted is not stored yet, so deleting it is a cancel.
    if (m_state == DatasetState::Insert)
        return cancel();
    if (isEmpty())
        throw LoderaError(QStringLiteral("Kayıt silinemedi: silinecek kayıt yok, liste boş."), sourceDetail());
    requireWritable(*this, d->result);
    // Details post or cancel their pending edits before the master's row goes away.
    for (const QPointer<Dataset> &detail : d->details)
        if (detail)
            detail->checkBrowseMode();
    const ResultRow &row = *d->result.rows[m_position];
    namingErrors([&] {
        conflictsReread(row.rowid, [&] {
            RowWriter(m_connection, d->result).remove(row.rowid, row.values);
            return 0;
        });
    });
    d->result.rows.erase(d->result.rows.begin() + m_position);
    d->edit.clear();
    m_modified = false;
    // The next row takes the deleted row's place, or the previous one when the last was deleted;
    // an emptied list leaves -1.
    m_position = std::min(m_position, recordCount() - 1);
    m_bof = m_position <= 0;
    m_eof = isEmpty();
    setState(DatasetState::Browse);
    emitRowsChanged();
    try {
        scrolled(true);
    } catch (...) {
        rethrowAfterStore(std::current_exception(), QStringLiteral("Kayıt silindi"));
    }
}

void Dataset::checkBrowseMode()
{
    if (!isActive())
        return;
    // Details are settled first, so a detail's edit is posted before its master's.
    for (const QPointer<Dataset> &detail : std::vector<QPointer<Dataset>>(d->details))
        if (detail)
            detail->checkBrowseMode();
    if (!isEditing())
        return;
    // An edit with nothing typed is cancelled, so an appended but untouched row is dropped rather
    // than stored.
    if (m_modified)
        post();
    else
        cancel();
}

// ---- fields ----------------------------------------------------------------------

int Dataset::fieldCount() const
{
    return d->fields.count();
}

Field &Dataset::field(int index) const
{
    // The index is 0-based; the message counts from 1.
    if (index < 0 || index >= fieldCount())
        throw LoderaError(QStringLiteral("Saha bulunamadı: %1 alanları arasında %2. saha yok.").arg(objectName()).arg(index + 1));
    return *d->fields.at(index);
}

Field *Dataset::findField(const QString &name) const
{
    return d->fields.find(name);
}

Field &Dataset::fieldByName(const QString &name) const
{
    if (Field *f = findField(name))
        return *f;
    throw LoderaError(QStringLiteral("Saha bulunamadı: '%1.%2'").arg(objectName(), name));
}

QStringList Dataset::fieldNames() const
{
    return d->fields.names();
}

FieldDefs Dataset::fieldDefs() const
{
    FieldDefs defs;
    if (isActive()) {
        for (const ResultColumn &c : d->result.columns)
            defs << c.def;
        return defs;
    }
    // A closed dataset describes its statement without fetching rows; the list is empty when the
    // connection is closed or there is no statement.
    if (!m_connection.isOpen() || (m_sql.isEmpty() && m_tableName.isEmpty()))
        return defs;
    const TranslatedStatement t = m_tableName.isEmpty() ? translator().translate(m_sql.join(QLatin1Char('\n')))
                                                        : translator().wholeTable(m_tableName);
    for (const ResultColumn &c :
         namingErrors([&] { return ResultSet::describe(m_connection, t, QStringLiteral("Saha tanımları okunamadı")); }))
        defs << c.def;
    return defs;
}

void Dataset::updateFieldDefs()
{
    // Only the cached translation is dropped; the next open() translates the statement again.
    d->translated.reset();
}

QVariant Dataset::valueAt(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount())
        return QVariant();
    // The current row in edit shows the buffer, so views display the values being typed.
    if (row == m_position && isEditing())
        return FieldValue::detached(d->edit[column]);
    return FieldValue::detached(d->result.rows[row]->values[column]);
}

QString Dataset::displayTextAt(int row, int column) const
{
    if (column < 0 || column >= fieldCount())
        return QString();
    return FieldValue::displayText(d->result.columns[column].def.type, valueAt(row, column));
}

// ---- bookmarks -------------------------------------------------------------------

Bookmark Dataset::bookmark() const
{
    if (!isActive() || m_position < 0)
        return Bookmark();
    // A bookmark is the row's serial plus the generation of this run.
    return Bookmark(d->result.rows[m_position]->serial, d->generation);
}

bool Dataset::bookmarkValid(const Bookmark &bookmark) const
{
    return isActive() && bookmark.isValid() && bookmark.m_generation == d->generation
           && d->result.rowOfSerial(bookmark.m_serial) >= 0;
}

void Dataset::gotoBookmark(const Bookmark &bookmark)
{
    requireActive(*this, "yer imine gitme");
    if (!bookmarkValid(bookmark))
        throw LoderaError(QStringLiteral("'%1': yer imi geçersiz; kayıt artık yok.").arg(objectName()));
    checkBrowseMode();
    m_position = d->result.rowOfSerial(bookmark.m_serial);
    m_bof = m_eof = false;
    scrolled(true);
}

int Dataset::compareBookmarks(const Bookmark &a, const Bookmark &b) const
{
    const int pa = bookmarkValid(a) ? d->result.rowOfSerial(a.m_serial) : -1;
    const int pb = bookmarkValid(b) ? d->result.rowOfSerial(b.m_serial) : -1;
    // An invalid bookmark counts as -1, so it sorts before every valid one.
    return pa < pb ? -1 : (pa > pb ? 1 : 0);
}

// ---- field access (for Field) ----------------------------------------------------

QVariant Dataset::currentValue(const Field &field) const
{
    if (!isActive())
        throw LoderaError(QStringLiteral("'%1' kapalı; '%2' sahası okunamaz.").arg(objectName(), field.fieldName()));
    if (field.m_column < 0)
        throw LoderaError(QStringLiteral("Saha bulunamadı: '%1.%2'").arg(objectName(), field.fieldName()));
    if (m_position < 0)
        return QVariant();
    return FieldValue::detached(isEditing() ? d->edit[field.m_column]
                                            : d->result.rows[m_position]->values[field.m_column]);
}

void Dataset::setCurrentValue(Field &field, const QVariant &value)
{
    // Called only for the exception it throws.
    if (!isActive() || field.m_column < 0)
        currentValue(field); // throws the right message
    if (!isEditing())
        throw LoderaError(QStringLiteral("'%1' düzenleme durumunda değil; '%2' sahası değiştirilemez.")
                              .arg(objectName(), field.fieldName()));
    if (field.isReadOnly())
        throw LoderaError(QStringLiteral("'%1.%2' sahası salt okunur.").arg(objectName(), field.fieldName()));
    d->edit[field.m_column] = value;
    m_modified = true;
    // With controls disabled, fieldChanged is not kept; a pending rowsChanged stands in for it.
    if (!controlsDisabled())
        emit fieldChanged(&field);
    else
        m_pendingRows = true;
}

bool Dataset::canModify() const
{
    // Unlike requireWritable(), this answers without throwing and is false while closed.
    return isActive() && !d->result.baseTable.isEmpty();
}

} // namespace db
