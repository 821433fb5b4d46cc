// "Dışarıdan Al…" on the staff page: the button, the dialog's column
// matching and its table of rows with their problems, "Aktar" with the
// report and the skipped rows saved, "İptal", and the staff list read again
// afterwards so the new rows show, in the order the options ask for.
#include "mainwindowfixture.h"

#include "app/dataentrypanel.h"
#include "app/importdialog.h"
#include "app/panelstatusbar.h"
#include "app/recordpage.h"
#include "boxanswer.h"
#include "records/db/maindatasets.h"
#include "records/import/staffimport.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

// A list with a good row, a row whose number fails its check digits, a
// blank row, a person already in the register (Ahmet YILMAZ has 10000000146)
// and another good one. Valid numbers by hand: 123456789 -> 50, 222222222 -> 20.
const QByteArray kList = "Adı;Soyadı;Görev;TC Kimlik\r\n"
                         "zeki;müren;Sanatçı;12345678950\r\n"
                         "Veli;CAN;;12345678901\r\n"
                         ";;;\r\n"
                         "Ahmet;YILMAZ;;10000000146\r\n"
                         "ılgın;acar;Şef;22222222220\r\n";

class ImportDialogTest : public MainWindowTest
{
protected:
    void fill() override
    {
        MainWindowTest::fill();
        folder.exec(QStringLiteral("UPDATE Personel SET TCKimlik = '10000000146' WHERE Birlestir = 'Ahmet YILMAZ'"));
    }

    QString listFile()
    {
        const QString path = m_files.filePath(QStringLiteral("personel.csv"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kList);
        return path;
    }
    std::unique_ptr<ImportDialog> dialog()
    {
        return std::make_unique<ImportDialog>(staffimport::StaffImport::fromFile(listFile()),
                                              form->data().Connection1, form.get());
    }
    static QString cell(const ImportDialog &d, int row, int column)
    {
        return d.Rows->model()->index(row, column).data().toString();
    }
    int staffInFile() { return folder.scalar(QStringLiteral("SELECT count(*) FROM Personel")).toInt(); }

    QTemporaryDir m_files;
};

TEST_F(ImportDialogTest, TheButtonSitsLeftOfEkleOnTheStaffPage)
{
    QPushButton *button = find<QPushButton>("PBtnDisaridanAl");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), s("Dışarıdan Al…"));
    EXPECT_EQ(button->geometry(), QRect(16, 200, 110, 25));
    EXPECT_EQ(button->parentWidget(), form->Panel6->personel);
    EXPECT_LT(button->geometry().right(), form->Panel6->personel->BtnEkle->geometry().left());
}

TEST_F(ImportDialogTest, ShowsTheMatchingAndEveryRowWithItsProblems)
{
    auto d = dialog();
    EXPECT_EQ(d->matching(staffimport::Adi)->currentText(), s("Adı"));
    EXPECT_EQ(d->matching(staffimport::Gorevi)->currentText(), s("Görev"));
    EXPECT_EQ(d->matching(staffimport::TCKimlik)->currentText(), s("TC Kimlik"));
    EXPECT_EQ(d->matching(staffimport::SicilNo)->currentText(), s("(yok)"));

    // Four rows: the blank one is passed over.
    const QAbstractItemModel *rows = d->Rows->model();
    ASSERT_EQ(rows->rowCount(), 4);
    EXPECT_EQ(cell(*d, 0, 0), s("2"));
    EXPECT_EQ(cell(*d, 0, 1), s("Zeki"));
    EXPECT_EQ(cell(*d, 0, 2), s("MÜREN"));
    EXPECT_EQ(cell(*d, 0, 9), QString());
    EXPECT_FALSE(rows->index(0, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(*d, 1, 0), s("3"));
    EXPECT_EQ(cell(*d, 1, 9), s("T.C. kimlik numarası geçersiz ('12345678901')"));
    EXPECT_TRUE(rows->index(1, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(cell(*d, 2, 9), s("Bu T.C. kimlik numarasıyla kayıtlı personel var: Ahmet YILMAZ"));
    EXPECT_EQ(d->Summary->text(), s("Eklenecek: 2 kişi. Atlanacak: 2 satır (kırmızı)."));
    EXPECT_TRUE(d->BtnAktar->isEnabled());

    // The clerk takes the numbers away: every row becomes good.
    d->matching(staffimport::TCKimlik)->setCurrentIndex(0);
    EXPECT_EQ(d->Summary->text(), s("Eklenecek: 4 kişi. Atlanacak: 0 satır (kırmızı)."));
    // The given name's column given to the surname: the name box shows none.
    d->matching(staffimport::Soyadi)->setCurrentIndex(1);
    EXPECT_EQ(d->matching(staffimport::Adi)->currentIndex(), 0);
    EXPECT_EQ(cell(*d, 0, 2), s("ZEKİ"));
    d->matching(staffimport::Soyadi)->setCurrentIndex(0);
    EXPECT_EQ(d->Summary->text(), s("\"Adı\" ya da \"Soyadı\" dosyanın bir sütunundan alınmalı."));
    EXPECT_FALSE(d->BtnAktar->isEnabled());
    EXPECT_EQ(staffInFile(), 12);
}

TEST_F(ImportDialogTest, AktarStoresReportsAndSavesTheSkippedRows)
{
    auto d = dialog();
    const QString skippedPath = m_files.filePath(QStringLiteral("atlananlar.csv"));
    QString suggested;
    d->chooseSkippedFile = [&](const QString &offered) {
        suggested = offered;
        return skippedPath;
    };
    BoxAnswer answer(QMessageBox::Save);
    d->BtnAktar->click();
    ASSERT_EQ(answer.seen().size(), 1u);
    EXPECT_EQ(answer.seen()[0].text, s("2 kişi personel listesine eklendi.\n2 satır sorunlu olduğu için atlandı."));
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(staffInFile(), 14);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT Birlestir FROM Personel WHERE TCKimlik = '22222222220'")),
              s("Ilgın ACAR"));
    EXPECT_EQ(suggested, m_files.filePath(QStringLiteral("personel-atlananlar.csv")));
    QFile skipped(skippedPath);
    ASSERT_TRUE(skipped.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(skipped.readAll());
    EXPECT_TRUE(text.contains(s("Veli;CAN;;12345678901;3;T.C. kimlik numarası geçersiz ('12345678901')")))
        << text.toStdString();
}

TEST_F(ImportDialogTest, IptalStoresNothing)
{
    auto d = dialog();
    d->BtnIptal->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(staffInFile(), 12);
}

// The whole way from the staff page's button: the file dialog, the import
// dialog, the report; the staff list then holds the new rows.
class ImportFromTheButton : public ImportDialogTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ImportFromTheButton, ReadsTheStaffListAgainInItsUsualOrder)
{
    const bool alphabetical = GetParam();
    changeOptions(*form, [&](SettingsOptions &o) { o.alphabetical = alphabetical; });
    const QString path = listFile();
    BoxAnswer boxes(QMessageBox::Ok);
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // Each window once: its answer may open the next one in a loop
            // of its own, inside this very call.
            if (!w->isVisible() || w->property("driven").toBool())
                continue;
            w->setProperty("driven", true);
            if (auto *files = qobject_cast<QFileDialog *>(w)) {
                // Typed into the file name box, as the clerk would.
                if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(path);
                QMetaObject::invokeMethod(files, "accept");
            } else if (auto *import = qobject_cast<ImportDialog *>(w)) {
                import->BtnAktar->click();
            }
        }
    });
    driver.start(10);
    find<QPushButton>("PBtnDisaridanAl")->click();
    driver.stop();

    ASSERT_EQ(boxes.seen().size(), 1u) << boxes.texts().join(QLatin1Char('|')).toStdString();
    db::Dataset &staff = form->data().Query1;
    EXPECT_EQ(staff.recordCount(), 14);
    EXPECT_EQ(form->StatusBar1->panelText(0), s(" Personel Sayısı : 14 / 1"));
    QStringList names;
    for (staff.first(); !staff.eof(); staff.next())
        names << staff.fieldByName(QStringLiteral("Birlestir")).displayText();
    if (alphabetical) {
        EXPECT_EQ(names.first(), s("Ahmet YILMAZ"));
        EXPECT_EQ(names.indexOf(s("Ilgın ACAR")), names.indexOf(s("Hüseyin ASLAN")) + 1);
    } else {
        EXPECT_EQ(names.mid(12), (QStringList{s("Zeki MÜREN"), s("Ilgın ACAR")}));
    }
}

INSTANTIATE_TEST_SUITE_P(Order, ImportFromTheButton, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Alphabetical" : "AsStored"; });

} // namespace
