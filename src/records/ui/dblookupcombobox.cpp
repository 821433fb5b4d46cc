#include "records/ui/dblookupcombobox.h"

#include "records/db/dataset.h"
#include "records/ui/datasource.h"
#include "records/ui/errorbox.h"
#include "records/ui/recordtablemodel.h"

DBLookupComboBox::DBLookupComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::chosen);
}

void DBLookupComboBox::setListSource(DataSource *source, const QString &field)
{
    m_source = source;
    m_field = field;
    db::Dataset *dataset = source->dataset();
    // Connected before the model, so that a result read anew has lost its
    // choice by the time the list is rebuilt from it.
    connect(dataset, &db::Dataset::activeChanged, this, &DBLookupComboBox::forgetChoice);
    m_model = new RecordTableModel(dataset, this);
    m_model->addColumn(field, field);
    setModel(m_model);
    setModelColumn(0);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DBLookupComboBox::followDataset);
    connect(dataset, &db::Dataset::currentChanged, this, &DBLookupComboBox::followDataset);
    showKey();
}

void DBLookupComboBox::setKeyValue(const QString &value)
{
    m_keyValue = value;
    showKey();
}

void DBLookupComboBox::showKey()
{
    setCurrentIndex(m_keyValue.isEmpty() ? -1 : findText(m_keyValue, Qt::MatchExactly));
}

QString DBLookupComboBox::currentRowText() const
{
    const db::Dataset *ds = m_source ? m_source->dataset() : nullptr;
    if (!ds || !ds->isActive() || ds->isEmpty())
        return QString();
    const db::Field *field = ds->findField(m_field);
    return field ? field->displayText() : QString();
}

void DBLookupComboBox::changeKey(const QString &value)
{
    if (value == m_keyValue)
        return;
    m_keyValue = value;
    emit keyValueChanged(m_keyValue);
}

void DBLookupComboBox::followDataset()
{
    if (!m_keyValue.isEmpty())
        changeKey(currentRowText());
    showKey();
}

void DBLookupComboBox::forgetChoice()
{
    changeKey(QString());
    showKey();
}

void DBLookupComboBox::chosen(int index)
{
    if (index < 0)
        return;
    m_keyValue = itemText(index);
    ErrorBox::guard([&] { m_source->dataset()->locate(m_field, m_keyValue); });
    emit keyValueChanged(m_keyValue);
    // Should the search have found no row (or another row with the same
    // text), the box shows what is current rather than what was clicked.
    followDataset();
}
