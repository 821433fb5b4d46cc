/*
 * A line edit bound to one date column of a DataSource. The first keystroke puts the dataset into
 * editing, and the typed text stays pending until the box is left; then it is parsed and stored in
 * the field. m_pending marks text that is not yet stored. m_starting makes refresh do nothing
 * while edit() or setValue() fire the dataset's signals, which would otherwise overwrite the typed
 * text. Leaving the box starts a zero-interval single-shot timer, so the check runs after the
 * focus change has finished.
 */
#include "stats/dbdateedit.h"

#include "platform/localeformats.h"
#include "platform/loderaerror.h"
#include "records/db/dataset.h"
#include "records/db/datevalue.h"
#include "records/ui/datasource.h"
#include "records/ui/errorbox.h"

#include <QDate>
#include <QFocusEvent>

DBDateEdit::DBDateEdit(QWidget *parent) : QLineEdit(parent)
{
    m_leftCheck.setSingleShot(true);
    m_leftCheck.setInterval(0);
    connect(&m_leftCheck, &QTimer::timeout, this, [this] { tryUpdateRecord(); });
    // textEdited fires only for the user's typing and never for setText, so refresh's own setText
    // does not start an edit.
    connect(this, &QLineEdit::textEdited, this, &DBDateEdit::userEdited);
}

// `source` must be non-null. The final refresh shows the current value at once.
void DBDateEdit::bind(DataSource *source, const QString &column)
{
    m_source = source;
    m_column = column;
    db::Dataset *ds = source->dataset();
    connect(ds, &db::Dataset::activeChanged, this, &DBDateEdit::refresh);
    connect(ds, &db::Dataset::rowsChanged, this, &DBDateEdit::refresh);
    connect(ds, &db::Dataset::currentChanged, this, &DBDateEdit::refresh);
    connect(ds, &db::Dataset::stateChanged, this, &DBDateEdit::refresh);
    connect(ds, &db::Dataset::fieldChanged, this, [this](db::Field *f) {
        if (m_source && f == m_source->field(m_column))
            refresh();
    });
    refresh();
}

// The example date goes through platform::shortDate, so the sample follows the locale's short
// format.
QString DBDateEdit::notADateMessage(const QString &text)
{
    return QStringLiteral("'%1' geçerli bir tarih değil. Sevk tarihini gün.ay.yıl biçiminde yazınız "
                          "(örnek: %2).")
        .arg(text.trimmed(), platform::shortDate(QDate(2026, 12, 10)));
}

void DBDateEdit::refresh()
{
    if (m_starting)
        return;
    // Typed text survives as long as its row is being edited.
    db::Dataset *ds = m_source ? m_source->dataset() : nullptr;
    if (m_pending && ds && ds->isEditing())
        return;
    m_pending = false;
    db::Field *f = m_source ? m_source->field(m_column) : nullptr;
    QString shown;
    // Shows nothing when the dataset has no rows, unless a new row is being edited.
    if (f && (!f->dataset().isEmpty() || f->dataset().isEditing()))
        shown = f->displayText();
    // setText only on a change, because setText moves the cursor.
    if (text() != shown)
        setText(shown);
}

void DBDateEdit::userEdited()
{
    if (!m_source)
        return;
    // The text is taken before edit(), whose signals may reset the box.
    const QString typed = text();
    m_starting = true;
    bool editing = false;
    const bool ok = ErrorBox::guard([&] { editing = m_source->edit(); });
    m_starting = false;
    // When edit() throws or refuses, the typed text is dropped and the field's value is shown
    // again.
    if (!ok || !editing) {
        m_pending = false;
        refresh();
        return;
    }
    if (text() != typed)
        setText(typed);
    m_pending = true;
}

void DBDateEdit::updateRecord()
{
    // Stopping the timer keeps a direct call and the pending focus-out check from storing twice.
    m_leftCheck.stop();
    if (!m_pending || !m_source)
        return;
    db::Field *f = m_source->field(m_column);
    if (!f || !f->dataset().isEditing()) {
        m_pending = false;
        return;
    }
    const QString typed = text().trimmed();
    QVariant value;
    // Empty text stores a null value and clears the field.
    if (!typed.isEmpty()) {
        const auto date = db::DateValue::parse(typed);
        // On a parse failure m_pending stays true, so the typed text survives for correction.
        if (!date || !date->isValid())
            throw LoderaError(notADateMessage(typed));
        value = *date;
    }
    m_starting = true;
    try {
        f->setValue(value);
    } catch (...) {
        m_starting = false;
        throw;
    }
    m_starting = false;
    m_pending = false;
    refresh(); // the date as the office writes it
}

bool DBDateEdit::tryUpdateRecord()
{
    if (ErrorBox::guard([this] { updateRecord(); }))
        return true;
    // A failed store brings the focus back with the text selected for retyping.
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return false;
}

void DBDateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The window losing the activation (to the error box among others) is
    // not leaving the box.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // The check runs only when there is typed text to store.
    if (m_pending)
        m_leftCheck.start();
}
