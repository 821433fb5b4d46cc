// The main window over a register on a PostgreSQL server: the staff list in
// the server's Turkish order, whatever the machine's language, and a change
// typed on the "Personel" page stored on the server.
#include "serverwindowfixture.h"

#include "app/tform1.h"
#include "records/db/maindatasets.h"
#include "records/ui/tsrdbgrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

class ServerRegisterLocaleTest : public ServerWindowTest
{
protected:
    void fill() override
    {
        ServerWindowTest::fill();
        // Alphabetical order, as the settings window would have kept it.
        ProfileFile::writeString(ProfileFile::programIniPath(), s("Seçim"), QStringLiteral("Siralama"),
                                 QStringLiteral("1"));
    }

    // Entered out of order; every letter that Turkish places apart from its
    // base letter (Ç, I/İ, Ö, Ş, Ü) is next to that letter's name, and a
    // byte order would put all of them after Z.
    QStringList rows() const override
    {
        const char *names[][2] = {{"Zehra", "KOÇ"}, {"Ümit", "AY"},  {"Şule", "ER"},  {"İsmail", "UZ"},
                                  {"Çiğdem", "AK"}, {"Oya", "TAN"},  {"Irmak", "SU"}, {"Cem", "EK"},
                                  {"Ömer", "ÖZ"},   {"Selin", "KAR"}, {"Derya", "ŞEN"}, {"Uğur", "GÜL"}};
        QStringList values;
        for (const auto &n : names)
            values << s("('%1', '%2', 'Memur', '%1 %2')").arg(s(n[0]), s(n[1]));
        return {s("INSERT INTO Personel (Adi, Soyadi, Gorevi, Birlestir) VALUES ") + values.join(s(", "))};
    }

    db::Dataset &staff() { return form->data().Query1; }
    QStringList shownNames()
    {
        const QAbstractItemModel *model = find<TSrDBGrid>("DBGrid1")->model();
        QStringList out;
        for (int row = 0; row < model->rowCount(); ++row)
            out << model->index(row, 0).data().toString();
        return out;
    }
};

TEST_F(ServerRegisterLocaleTest, TheStaffListComesInTurkishOrder)
{
    ASSERT_TRUE(form->data().Connection1.isServer());
    EXPECT_EQ(staff().sql(), db::MainDatasets::staffOrdered());
    EXPECT_EQ(shownNames(), (QStringList{s("Cem EK"), s("Çiğdem AK"), s("Derya ŞEN"), s("Irmak SU"),
                                         s("İsmail UZ"), s("Oya TAN"), s("Ömer ÖZ"), s("Selin KAR"),
                                         s("Şule ER"), s("Uğur GÜL"), s("Ümit AY"), s("Zehra KOÇ")}));
}

TEST_F(ServerRegisterLocaleTest, KaydetStoresTheChangedNameOnTheServer)
{
    find<QToolButton>("ToolBtn2")->click();
    ASSERT_EQ(staff().fieldByName(QStringLiteral("Birlestir")).displayText(), s("Cem EK"));
    auto *given = find<QLineEdit>("DBEdit6");
    given->clear();
    type(given, s("Cemil"));
    idle();
    ASSERT_TRUE(find<QPushButton>("PBtnKaydet")->isEnabled());
    find<QPushButton>("PBtnKaydet")->click();
    EXPECT_EQ(staff().state(), db::DatasetState::Browse);

    // Read back through a connection of its own: the row is on the server,
    // with the display name made from the new given name.
    EXPECT_EQ(server->scalar(QStringLiteral("SELECT Birlestir FROM Personel WHERE Soyadi = 'EK'")), s("Cemil EK"));
    EXPECT_EQ(server->scalar(QStringLiteral("SELECT count(*) FROM Personel")), QStringLiteral("12"));
}

} // namespace
