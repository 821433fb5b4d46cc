// Two clerks' programs on one register on a server: two main windows, each
// with its own connection and its own settings, issuing referrals in turn.
// No exit number is printed twice, whichever clerk pressed "Sonraki No" or
// issued first, and every referral is counted once in the shared register.
#include "mainwindowfixture.h"
#include "serverregister.h"

#include "app/mainreports.h"
#include "app/referralpanel.h"
#include "app/tform1.h"
#include "platform/profilefile.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxreport.h"
#include "support/pgserver.h"
#include "support/testsupport.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class TwoClerksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LODERA_NEED_PRIVATE_SERVER();
        QFile::remove(ProfileFile::programIniPath());
        reg = std::make_unique<ServerRegister>(QStringList{
            "INSERT INTO Personel (Adi, Soyadi, Gorevi, SicilNo, TCKimlik, Birlestir) VALUES"
            " ('Ahmet', 'YILMAZ', 'Memur', '101', '10000000146', 'Ahmet YILMAZ'),"
            " ('Şule', 'ÇELİK', 'Şef', '102', '10000000078', 'Şule ÇELİK')"});
        reg->writeSettings(ServerRegister::Route::Socket);
        first = open();
        // Each clerk runs on a machine of its own: the second program's
        // one-copy lock lies elsewhere.
        testsupport::ScopedEnvironment machine;
        machine.set("XDG_RUNTIME_DIR", QFile::encodeName(otherRuntime.path()));
        second = open();
    }

    void TearDown() override
    {
        for (auto *form : {&first, &second})
            if (*form) {
                (*form)->close();
                form->reset();
            }
        QFile::remove(ProfileFile::programIniPath());
    }

    static std::unique_ptr<TForm1> open()
    {
        auto form = std::make_unique<TForm1>();
        EXPECT_TRUE(form->startAllowed());
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        changeOptions(*form, [](SettingsOptions &o) {
            o.preview = true; // built, not printed: the filled form can be read
            o.statistics = StatisticsMode::Always;
        });
        return form;
    }

    static QString printedNumber(TForm1 &form, bool dental = false)
    {
        TfrxReport *report = dental ? form.reports().RpDis() : form.reports().RpHasta();
        auto *memo = qobject_cast<TfrxCustomMemoView *>(report->FindObject(QStringLiteral("MCikis")));
        return memo ? memo->Lines().join(QLatin1Char('\n')) : QStringLiteral("<none>");
    }

    QTemporaryDir otherRuntime;
    std::unique_ptr<ServerRegister> reg;
    std::unique_ptr<TForm1> first, second;
};

TEST_F(TwoClerksTest, NoExitNumberIsPrintedTwiceAndEveryReferralIsCounted)
{
    ReferralPanel *a = first->Panel4, *b = second->Panel4;
    a->EdCikis->setText(QStringLiteral("2026/41"));
    // The first clerk reserves the next number; the register had none yet,
    // so it counts on from what the clerk's panel showed.
    a->SpeedButton1->click();
    EXPECT_EQ(a->EdCikis->text(), QStringLiteral("2026/42"));

    // The second clerk issues meanwhile: the register's next number, whatever
    // the panel showed.
    b->EdCikis->setText(QStringLiteral("2026/42"));
    b->BtnHasta->click();
    EXPECT_EQ(printedNumber(*second), QStringLiteral("2026/43"));
    EXPECT_EQ(b->EdCikis->text(), QStringLiteral("2026/43"));

    // The first clerk's form carries the number reserved for it.
    a->BtnHasta->click();
    EXPECT_EQ(printedNumber(*first), QStringLiteral("2026/42"));
    // And its next form a new one, not the one still in the box.
    a->BtnDis->click();
    EXPECT_EQ(printedNumber(*first, true), QStringLiteral("2026/44"));
    b->BtnDis->click();
    EXPECT_EQ(printedNumber(*second, true), QStringLiteral("2026/45"));

    EXPECT_EQ(reg->scalar(QStringLiteral("SELECT count(*) FROM istatistik")), QStringLiteral("4"));
    EXPECT_EQ(reg->scalar(QStringLiteral("SELECT deger FROM ayarlar WHERE anahtar = 'Kurum Kayıt No'")),
              QStringLiteral("2026/45"));
}

} // namespace
