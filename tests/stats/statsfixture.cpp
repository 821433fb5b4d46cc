/*
 * Sets up the main window over the sample register with five statistics rows for two staff
 * members, and creates the editor window parented to the form. The helpers drive the statistics
 * panel through its widgets and read grids through their models' display texts, so tests check
 * what the clerk sees. showEditor must succeed before keys are sent to the editor.
 */
#include "statsfixture.h"

#include "records/db/maindatasets.h"
#include "records/ui/tsrdbgrid.h"
#include "stats/dbnavigator.h"
#include "stats/statspanel.h"
#include "stats/tform3.h"

#include <QDateEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// A failing ASSERT only returns from this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
// to stop the test.
void showEditor(TForm3 *editor)
{
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor));
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
}

void clickNavigator(TForm3 *editor, int button)
{
    // The int is converted back to DBNavigator::Button. If the button is disabled, the failure
    // names its objectName.
    QToolButton *b = editor->DBNavigator1->button(DBNavigator::Button(button));
    ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    QTest::mouseClick(b, Qt::LeftButton);
}

void StatsTest::SetUp()
{
    MainWindowTest::SetUp();
    // With form.get() as parent, the editor is owned by the form and deleted with it.
    editor = new TForm3(form->DataSource6, form->data().ADOQuery1, form.get());
    form->ToolBtn3Click();
}

void StatsTest::fill()
{
    folder.fillSample();
    folder.exec(QStringLiteral(
        "INSERT INTO istatistik (SiraNo, SevkAlan, Turu, Adet, Tarih) VALUES "
        "(1, 'Kendisi', 'Normal', 1, '2026-03-01'), (1, 'Yakını', 'Diş', 1, '2026-03-15'),"
        "(1, 'Kendisi', 'Normal', 1, '2026-04-02'),"
        "(2, 'Kendisi', 'Diş', 1, '2026-03-15'), (2, 'Yakını', 'Normal', 1, '2026-05-01');"));
}

StatsPanel *StatsTest::panel() const
{
    return form->Panel16;
}

void StatsTest::selectStaff(int row)
{
    // The row number is 1-based; for example, 2 makes Mehmet KAYA current.
    form->data().Query1.setRecNo(row);
}

void StatsTest::filter(const QString &from, const QString &to)
{
    auto *start = find<QDateEdit>("DateTimePicker1");
    auto *end = find<QDateEdit>("DateTimePicker2");
    // The format is purely numeric, so "10.03.2026" gives 10 March 2026 whatever the default
    // locale is.
    start->setDate(QLocale().toDate(from, QStringLiteral("dd.MM.yyyy")));
    end->setDate(QLocale().toDate(to, QStringLiteral("dd.MM.yyyy")));
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
}

QStringList StatsTest::column(TSrDBGrid *grid, int col)
{
    QStringList out;
    QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->index(r, col).data(Qt::DisplayRole).toString();
    return out;
}

QString StatsTest::countOf(const QString &name) const
{
    auto *grid = find<TSrDBGrid>("SrDBGrid1");
    const QStringList names = column(grid, 0);
    // indexOf takes the first matching name. An absent name gives "(yok)", and a column 1 shorter
    // than column 0 gives an empty text.
    const int row = names.indexOf(name);
    if (row < 0)
        return QStringLiteral("(yok)");
    return column(grid, 1).value(row);
}
