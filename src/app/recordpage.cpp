/*
 * Builds a RecordPage from a PageLayout: one label and one bound DBEdit or DBComboBox per field,
 * the three buttons, an optional lookup list over the same DataSource, and a Tab chain through
 * them. The button actions then work on the DataSource's dataset, and field() and firstField()
 * find controls in table order.
 */
#include "app/recordpage.h"

#include "records/db/dataset.h"
#include "records/ui/datasource.h"
#include "records/ui/dbcombobox.h"
#include "records/ui/dbedit.h"
#include "records/ui/dblookuplistbox.h"
#include "records/ui/turkishtextrules.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

RecordPage::RecordPage(const PageLayout &layout, DataSource *source, QWidget *parent)
    : BevelPanel(parent, Bevel::Lowered, Bevel::Raised), m_layout(layout), m_source(source)
{
    setObjectName(layout.panelName);
    // Every page is 384 by 240; the buttons sit on the row at y 200.
    setFixedSize(384, 240);

    for (const PageField &f : layout.fields)
        m_fields.push_back(buildField(f));

    // Object names join the layout's prefix to the button name, e.g. "PBtnEkle" for prefix "P";
    // the three sit side by side at x 136, 216 and 296.
    auto button = [this](const QString &name, const QString &caption, int left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(m_layout.buttonPrefix + name);
        b->setGeometry(left, 200, 75, 25);
        return b;
    };
    BtnEkle = button(QStringLiteral("BtnEkle"), QStringLiteral("Ekle"), 136);
    BtnSil = button(QStringLiteral("BtnSil"), QStringLiteral("Sil"), 216);
    BtnKaydet = button(QStringLiteral("BtnKaydet"), QStringLiteral("Kaydet"), 296);

    if (!layout.listName.isEmpty()) {
        m_list = new DBLookupListBox(this);
        m_list->setObjectName(layout.listName);
        m_list->setGeometry(layout.listAt.x(), layout.listAt.y(), 129, 121);
        m_list->setListSource(source, layout.displayColumn);
    }

    // The chain runs through the fields in table order, then the buttons in the layout's order,
    // then the list box; lastInTabOrder must agree with this.
    std::vector<QWidget *> chain(m_fields.begin(), m_fields.end());
    if (layout.buttonOrder == ButtonOrder::EkleSilKaydet)
        chain.insert(chain.end(), {BtnEkle, BtnSil, BtnKaydet});
    else
        chain.insert(chain.end(), {BtnKaydet, BtnEkle, BtnSil});
    if (m_list)
        chain.push_back(m_list);
    // Each neighbouring pair is linked in turn; a chain of one widget links nothing.
    for (size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

QWidget *RecordPage::buildField(const PageField &f)
{
    auto *label = new QLabel(f.label, this);
    // Clicks pass through the label to whatever lies beneath it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (f.labelPlace == LabelPlace::Left) {
        // The label ends 4 pixels left of its control and is at most 104 wide: a control at x 56
        // gets a label 48 wide from x 4, one at x 272 a label 104 wide from x 164.
        const int width = std::min(f.at.x() - 8, 104);
        label->setGeometry(f.at.x() - 4 - width, f.at.y() + 4, width, 14);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        label->setGeometry(f.at.x(), f.at.y() - 16, f.width + 60, 14);
    }

    QWidget *control = nullptr;
    if (f.kind == FieldKind::ComboBox) {
        auto *combo = new DBComboBox(this);
        combo->bind(m_source, f.column);
        // A combo box takes no title-case or capitals rule, whatever the field's rule says; its
        // line edit gets only the Cp1254 filter.
        installCp1254Filter(combo->lineEdit());
        control = combo;
    } else {
        auto *edit = new DBEdit(this);
        edit->bind(m_source, f.column, f.maxLength);
        switch (f.rule) {
        case KeyRule::TitleCase: installTextRule(edit, TextRule::TitleCase); break;
        case KeyRule::Capitals: installTextRule(edit, TextRule::Capitals); break;
        case KeyRule::None: installCp1254Filter(edit); break;
        }
        control = edit;
    }
    control->setObjectName(f.name);
    // Every control is 21 pixels high; only its position and width come from the table.
    control->setGeometry(f.at.x(), f.at.y(), f.width, 21);
    if (f.bold) {
        QFont bold = control->font();
        bold.setBold(true);
        control->setFont(bold);
        label->setFont(bold);
    }
    return control;
}

QWidget *RecordPage::field(const QString &name) const
{
    for (QWidget *w : m_fields)
        if (w->objectName() == name)
            return w;
    return nullptr;
}

QWidget *RecordPage::lastInTabOrder() const
{
    if (m_list)
        return m_list;
    // Without a list box the last button follows the order: "Kaydet" for EkleSilKaydet, "Sil" for
    // KaydetEkleSil.
    return m_layout.buttonOrder == ButtonOrder::EkleSilKaydet ? BtnKaydet : BtnSil;
}

QString RecordPage::deleteQuestion(const QString &displayText, const QString &ending)
{
    // Example: display text O'Brien with ending " silinsin mi?" gives 'O''Brien' silinsin mi?.
    QString quoted = displayText;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'') + ending;
}

void RecordPage::ekle()
{
    // Focus moves before the append; firstField needs the layout to have at least one field.
    firstField()->setFocus();
    m_source->dataset()->append();
}

void RecordPage::sil()
{
    db::Dataset *ds = m_source->dataset();
    // Nothing to delete: no question about a nameless row, no error after it.
    if (!ds->isActive() || ds->isEmpty())
        return;
    // The question quotes the display column of the current row, read before the box is shown.
    const QString shown = ds->fieldByName(m_layout.displayColumn).displayText();
    const auto answer = QMessageBox::warning(window(), QStringLiteral("Uyarı"),
                                             deleteQuestion(shown, m_layout.question),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        ds->deleteRecord();
    if (m_afterChange)
        m_afterChange();
}

void RecordPage::kaydet()
{
    // If post throws, for instance when a before-post rule refuses the row, the exception leaves
    // kaydet and afterChange is not run.
    m_source->dataset()->post();
    if (m_afterChange)
        m_afterChange();
}
