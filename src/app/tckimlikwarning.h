#pragma once
// Watches one T.C. kimlik box (the staff page's and the dependants page's)
// and says when its number breaks a rule: the box turns light red, its
// status tip and the status bar's message panel say why, and storing the row
// asks once whether to keep the number anyway.
//
// When to speak. A wrong character or a leading zero is wrong at once and is
// marked as soon as it is typed. A number that is merely short is still being
// typed: it is marked when the box loses the focus (or the row is stored), so
// the box does not turn red under the clerk's first ten digits. Once marked,
// the box is checked at every key and clears the moment the number is right.
// A number shown for another row is judged whole at once.
//
// The question. Only a number typed into the box since the row was last
// stored is asked about; a wrong number that came from the register (an old
// row, a number kept earlier) does not stop a change of the name. "Evet"
// stores, and the same number is not asked about again while the row stays
// in edit (say the database refuses the store and the clerk tries again);
// "Hayır" leaves the row in edit with everything typed, shows the box and puts
// the focus in it. The refusal travels as a QuietRefusal out of the dataset's
// before-store handler, so every path that stores (Kaydet, a move, a search)
// stops the way a refused store stops.
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>
#include <functional>

class DataSource;
class DBEdit;
class PanelStatusBar;

class TcKimlikWarning : public QObject
{
    Q_OBJECT
public:
    // The name of the box's dynamic property that holds the reason while the
    // box is marked (absent otherwise).
    static const char *const MarkProperty;

    // `edit` is bound to a TCKimlik column of `source`'s dataset.
    TcKimlikWarning(DBEdit *edit, DataSource *source, QObject *parent = nullptr);

    DBEdit *edit() const;
    // Why the box is marked; empty while it is not.
    const QString &reason() const { return m_reason; }

    // Where the reason is written (" " and the reason, as the long hints are)
    // when the box becomes marked while it is visible; the text is taken back
    // when the mark goes, unless something else has been written there since.
    void setStatusPanel(PanelStatusBar *bar, int index);
    // Brings the box's page into view before the focus goes to it.
    void setReveal(std::function<void()> reveal) { m_reveal = std::move(reveal); }

    // To be run before every store of the box's row: asks about a wrong typed
    // number; throws QuietRefusal when the clerk answers "Hayır".
    void beforePost();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check(bool wholeNumber);
    void mark(const QString &reason);
    QString currentNumber() const;

    QPointer<DBEdit> m_edit;
    DataSource *m_source;
    PanelStatusBar *m_status = nullptr;
    int m_statusIndex = 0;
    std::function<void()> m_reveal;
    QString m_reason;
    QPalette m_normalPalette;
    bool m_typed = false;     // typed into since the row was last stored
    QString m_keptAnyway;     // the number "Evet" was given for in this edit
};
