#pragma once
// A lookup drop-down without a bound column: it lists one column of a dataset
// and remembers the chosen text as its key value. Choosing an entry makes the
// first row with that text the dataset's current row, which is how the rest
// of the program learns the choice.
//
// What the box shows and the dataset's current row never disagree: a shown
// choice is always the current row. When the current row moves by another
// way (a list box, a grid) the box follows it; when the rows are read anew
// (the dependants of another staff member) no choice has been made among
// them yet and the box shows none, until the user chooses again.
#include <QComboBox>

class DataSource;
class RecordTableModel;

class DBLookupComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget *parent = nullptr);

    // Lists `field` of the source's dataset; the key is the same column.
    void setListSource(DataSource *source, const QString &field);
    const QString &keyValue() const { return m_keyValue; }
    // The empty text shows no entry as chosen.
    void setKeyValue(const QString &value);

signals:
    void keyValueChanged(const QString &value);

private:
    void chosen(int index);
    void showKey();
    // A shown choice moves with the current row.
    void followDataset();
    void forgetChoice();
    void changeKey(const QString &value);
    // The key column's text in the current row; empty without one.
    QString currentRowText() const;

    DataSource *m_source = nullptr;
    RecordTableModel *m_model = nullptr;
    QString m_field;
    QString m_keyValue;
};
