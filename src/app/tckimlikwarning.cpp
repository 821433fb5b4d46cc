#include "app/tckimlikwarning.h"

#include "app/panelstatusbar.h"
#include "records/db/dataset.h"
#include "records/db/tckimlik.h"
#include "records/ui/datasource.h"
#include "records/ui/dbedit.h"
#include "records/ui/errorbox.h"

#include <QEvent>
#include <QMessageBox>

namespace {

// Light enough to read black digits on, plain enough to be seen at a glance.
const QColor MarkColour(255, 214, 214);

QString question(const QString &number, const QString &reason)
{
    QString quoted = number;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("'%1' geçerli bir T.C. Kimlik No değil.\n%2\n\nYine de kaydedilsin mi?")
        .arg(quoted, reason);
}

} // namespace

const char *const TcKimlikWarning::MarkProperty = "tcKimlikProblem";

TcKimlikWarning::TcKimlikWarning(DBEdit *edit, DataSource *source, QObject *parent)
    : QObject(parent), m_edit(edit), m_source(source)
{
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textEdited, this, [this] { m_typed = true; });
    // Both what the clerk types and what another row brings.
    connect(edit, &QLineEdit::textChanged, this, [this] { check(!m_edit->hasFocus()); });
    connect(source->dataset(), &db::Dataset::stateChanged, this, [this](db::DatasetState state) {
        if (state != db::DatasetState::Edit && state != db::DatasetState::Insert) {
            m_typed = false;
            m_keptAnyway.clear();
        }
    });
    check(true);
}

DBEdit *TcKimlikWarning::edit() const
{
    return m_edit;
}

void TcKimlikWarning::setStatusPanel(PanelStatusBar *bar, int index)
{
    m_status = bar;
    m_statusIndex = index;
}

bool TcKimlikWarning::eventFilter(QObject *watched, QEvent *event)
{
    // A box that is being destroyed loses the focus too, when it is no longer
    // a DBEdit but only what is left of its QWidget: nothing to judge then.
    if (event->type() == QEvent::FocusOut && watched == m_edit && qobject_cast<DBEdit *>(watched))
        check(true);
    return false;
}

void TcKimlikWarning::check(bool wholeNumber)
{
    const QString text = m_edit->text();
    db::TcKimlik::Problem problem = db::TcKimlik::problem(text);
    // Still being typed: a short number is judged when the clerk leaves the
    // box, unless the box already says what is wrong.
    if (!wholeNumber && problem == db::TcKimlik::Problem::Length && text.size() < 11 && m_reason.isEmpty())
        problem = db::TcKimlik::Problem::None;
    mark(db::TcKimlik::reason(problem));
}

void TcKimlikWarning::mark(const QString &reason)
{
    if (reason == m_reason)
        return;
    const QString previous = m_reason;
    m_reason = reason;
    if (previous.isEmpty())
        m_normalPalette = m_edit->palette();
    if (reason.isEmpty()) {
        m_edit->setPalette(m_normalPalette);
        m_edit->setProperty(MarkProperty, QVariant());
        m_edit->setStatusTip(QString());
    } else {
        QPalette marked = m_normalPalette;
        marked.setColor(QPalette::Active, QPalette::Base, MarkColour);
        marked.setColor(QPalette::Inactive, QPalette::Base, MarkColour);
        m_edit->setPalette(marked);
        m_edit->setProperty(MarkProperty, reason);
        // The mouse over the box brings the reason back to the status bar.
        m_edit->setStatusTip(reason);
    }

    if (!m_status)
        return;
    const QString shownBefore = QLatin1Char(' ') + previous;
    if (!reason.isEmpty() && m_edit->isVisible())
        m_status->setPanelText(m_statusIndex, QLatin1Char(' ') + reason);
    else if (!previous.isEmpty() && m_status->panelText(m_statusIndex) == shownBefore)
        m_status->setPanelText(m_statusIndex, QStringLiteral(" "));
}

QString TcKimlikWarning::currentNumber() const
{
    db::Field *field = m_source->field(m_edit->dataField());
    return field ? field->displayText() : m_edit->text();
}

void TcKimlikWarning::beforePost()
{
    if (!m_typed || !m_edit)
        return;
    const QString number = currentNumber();
    const db::TcKimlik::Problem problem = db::TcKimlik::problem(number);
    if (problem == db::TcKimlik::Problem::None || number == m_keptAnyway)
        return;
    const QString reason = db::TcKimlik::reason(problem);
    mark(reason);
    const auto answer = QMessageBox::warning(m_edit->window(), QStringLiteral("Uyarı"), question(number, reason),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        m_keptAnyway = number;
        return;
    }
    if (m_reveal)
        m_reveal();
    m_edit->setFocus();
    throw QuietRefusal();
}
