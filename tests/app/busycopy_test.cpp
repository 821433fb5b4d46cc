// Another copy of the program on the same register (a shared folder) holds a
// store of its own longer than this copy waits for the file: "Kaydet" is
// refused with a Turkish box that names the register, the staff member's
// edit stays on the page as typed, and once the other copy is done the same
// "Kaydet" stores it, beside the other copy's changes of other rows. A row the
// other copy changed after this one read it is not overwritten: the clerk is
// told and the page shows the row as it now is.
#include "mainwindowfixture.h"

#include "boxanswer.h"
#include "support/testsupport.h"

#include "records/db/connection.h"
#include "records/db/maindatasets.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <cstdio>

namespace {

using BusyCopyTest = MainWindowTest;

TEST_F(BusyCopyTest, EditRefusedWhileAnotherCopyStoresStaysAndIsStoredAfterwards)
{
    const QString writer = testsupport::binDir() + QStringLiteral("/lodera-crashwriter");
    ASSERT_TRUE(QFileInfo(writer).isExecutable()) << writer.toStdString() << " (LODERA_BIN_DIR)";
    QElapsedTimer whole;
    whole.start();

    db::Dataset &staff = form->data().Query1;
    form->ToolBtn2Click();
    const qlonglong key = staff.fieldByName(QStringLiteral("SiraNo")).asInteger();
    const QString surname = staff.fieldByName(QStringLiteral("Soyadi")).value().toString();
    const QString typed = QString::fromUtf8("Çağrı");
    auto *given = find<QLineEdit>("DBEdit6");
    given->selectAll();
    type(given, typed);
    idle();
    ASSERT_EQ(staff.state(), db::DatasetState::Edit);

    // The other copy changes the registry number of every other staff member
    // and holds its store past the time this copy waits for the file.
    const int hold = db::Connection::busyTimeoutMs + 1500;
    QProcess other;
    other.start(writer, {folder.databasePath(), QStringLiteral("--hold-write"), QString::number(hold),
                         QStringLiteral("--sql"),
                         QStringLiteral("UPDATE Personel SET SicilNo = 'K-7' WHERE SiraNo <> %1").arg(key)});
    QByteArray out;
    while (!out.contains("held\n") && other.waitForReadyRead(30000))
        out += other.readAllStandardOutput();
    ASSERT_TRUE(out.contains("held\n")) << other.readAllStandardError().toStdString();

    qint64 refusedAfter = 0;
    {
        BoxAnswer answer(QMessageBox::Ok);
        QElapsedTimer waited;
        waited.start();
        find<QPushButton>("PBtnKaydet")->click();
        refusedAfter = waited.elapsed();
        ASSERT_EQ(answer.seen().size(), 1u) << answer.texts().join(QLatin1Char('\n')).toStdString();
        const BoxAnswer::Seen &box = answer.seen()[0];
        EXPECT_EQ(box.icon, QMessageBox::Critical);
        EXPECT_EQ(box.title, QStringLiteral("Lodera"));
        EXPECT_TRUE(box.text.contains(QStringLiteral("Kayıt yazılamadı"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("'Data.ssd'"))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains(QStringLiteral("başka bir program tarafından kilitli"))) << box.text.toStdString();
        EXPECT_FALSE(box.text.contains(QStringLiteral("locked"), Qt::CaseInsensitive)) << box.text.toStdString();
    }
    EXPECT_EQ(staff.state(), db::DatasetState::Edit);
    EXPECT_EQ(given->text(), typed);
    EXPECT_EQ(staff.fieldByName(QStringLiteral("Adi")).value(), QVariant(typed));

    ASSERT_TRUE(other.waitForFinished(hold + 30000));
    out += other.readAllStandardOutput();
    EXPECT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
    EXPECT_TRUE(out.contains("done\n"));

    {
        BoxAnswer answer(QMessageBox::Ok);
        idle();
        find<QPushButton>("PBtnKaydet")->click();
        EXPECT_TRUE(answer.seen().empty()) << answer.texts().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(staff.state(), db::DatasetState::Browse);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT Adi || '|' || Birlestir FROM Personel WHERE SiraNo = %1").arg(key)),
              typed + QLatin1Char('|') + typed + QLatin1Char(' ') + surname);
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT count(*) FROM Personel WHERE SiraNo <> %1 AND SicilNo IS NOT 'K-7'")
                                .arg(key)),
              QStringLiteral("0"));
    std::printf("busy copy: the store was refused after %lld ms of waiting; the test took %lld ms\n",
                static_cast<long long>(refusedAfter), static_cast<long long>(whole.elapsed()));
}

TEST_F(BusyCopyTest, ARowTheOtherCopyChangedMeanwhileIsNotOverwritten)
{
    db::Dataset &staff = form->data().Query1;
    form->ToolBtn2Click();
    const qlonglong key = staff.fieldByName(QStringLiteral("SiraNo")).asInteger();
    auto *given = find<QLineEdit>("DBEdit6");
    given->selectAll();
    type(given, QString::fromUtf8("Çağrı"));
    idle();
    ASSERT_EQ(staff.state(), db::DatasetState::Edit);

    db::Connection other;
    other.open(folder.databasePath());
    other.execute(QStringLiteral("UPDATE Personel SET Adi = 'Oya' WHERE SiraNo = %1").arg(key));
    other.close();

    {
        BoxAnswer answer(QMessageBox::Ok);
        find<QPushButton>("PBtnKaydet")->click();
        ASSERT_EQ(answer.seen().size(), 1u) << answer.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(answer.seen()[0].icon, QMessageBox::Critical);
        EXPECT_EQ(answer.seen()[0].text, QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından "
                                                        "değiştirildi. Liste yenileniyor."));
    }
    idle();
    EXPECT_EQ(staff.state(), db::DatasetState::Browse);
    EXPECT_EQ(staff.fieldByName(QStringLiteral("SiraNo")).asInteger(), key);
    EXPECT_EQ(given->text(), QStringLiteral("Oya"));
    EXPECT_EQ(folder.scalar(QStringLiteral("SELECT Adi FROM Personel WHERE SiraNo = %1").arg(key)), QStringLiteral("Oya"));
}

} // namespace
