// Dates on paper under every machine language: a patient referral form issued
// with the date button and the personal list after the date filter, printed
// by the real main window through the private CUPS queue and read back from
// the PDF, carry their dates as "dd.MM.yyyy".
//
// Register: Ahmet YILMAZ (row 1) has three referrals, 18.07.2005, 31.12.2019
// and 05.02.2024; issuing the form counts a fourth, today.
#include "mainwindowfixture.h"

#include "app/referralpanel.h"
#include "e2ecups.h"
#include "printingwindowtest.h"
#include "stats/statspanel.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

QString todayInFull()
{
    const QDate d = QDate::currentDate();
    return QString::asprintf("%02d.%02d.%04d", d.day(), d.month(), d.year());
}

class PrintedDatesLocaleE2E : public PrintingWindowTest
{
protected:
    void fill() override
    {
        folder.fillSample();
        folder.exec(QStringLiteral("INSERT INTO istatistik (SiraNo, SevkAlan, Turu, Adet, Tarih) VALUES "
                                   "(1, 'Kendisi', 'Normal', 1, '2005-07-18'), (1, 'Yakını', 'Diş', 1, '2019-12-31'),"
                                   "(1, 'Kendisi', 'Normal', 1, '2024-02-05');"));
    }

    // Clicks the button and returns the printed job's text.
    QString print(QAbstractButton *button)
    {
        e2eCups().clearOutput();
        QTest::mouseClick(button, Qt::LeftButton);
        if (!e2eCups().waitForOutput()) {
            ADD_FAILURE() << "no job printed; scheduler log:\n" << e2eCups().errorLog().toStdString();
            return QString();
        }
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), e2eCups().outputFile(), QStringLiteral("-")});
        if (!p.waitForFinished(30000) || p.exitCode() != 0) {
            ADD_FAILURE() << "pdftotext failed: " << p.readAllStandardError().toStdString();
            return QString();
        }
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    static QStringList datesIn(const QString &text)
    {
        QStringList out;
        static const QRegularExpression date(QStringLiteral("\\b(\\d\\d\\.\\d\\d\\.\\d{4})\\b"));
        auto it = date.globalMatch(text);
        while (it.hasNext())
            out << it.next().captured(1);
        return out;
    }
};

TEST_F(PrintedDatesLocaleE2E, FormAndPersonalListCarryTheirDatesInFull)
{
    const QString today = todayInFull();

    QTest::mouseClick(form->Panel4->BtnTarih, Qt::LeftButton);
    EXPECT_EQ(form->Panel4->EdTarih->text(), today);
    const QString printedForm = print(form->Panel4->BtnHasta);
    EXPECT_EQ(printedForm.count(today), 2) << printedForm.toStdString(); // one in each copy

    // The counted referral is today's; the filter from its default start to
    // today finds all four rows, and the list prints each date.
    form->ToolBtn3Click();
    StatsPanel *panel = form->Panel16;
    QTest::mouseClick(panel->Button1, Qt::LeftButton);
    EXPECT_EQ(panel->Label33->text(), s("[ 4 ]"));
    const QString printedList = print(panel->BitBtn2);
    EXPECT_EQ(datesIn(printedList), QStringList({s("18.07.2005"), s("31.12.2019"), s("05.02.2024"), today}))
        << printedList.toStdString();
}

} // namespace
