/*
 * Sets up the main window's datasets on the one shared connection. The constructor gives each
 * dataset its statement or table, and makes QueryDetail and QIstatistik details of Query1. Opening
 * first connects, to a file or to a server (where the schema is also verified), and then opens the
 * datasets in one fixed list order. The filter and replace methods swap a dataset's statement by
 * leaving browse mode, closing, setting the statement and parameters, and reopening.
 */
#include "records/db/maindatasets.h"

#include "platform/localeformats.h"
#include "records/db/schema.h"

namespace db {

MainDatasets::MainDatasets()
    : Query1(Connection1, QStringLiteral("Query1")),
      QueryDetail(Connection1, QStringLiteral("QueryDetail")),
      Table1(Connection1, QStringLiteral("Table1")),
      TableUnvan(Connection1, QStringLiteral("TableUnvan")),
      TableSKurum(Connection1, QStringLiteral("TableSKurum")),
      QIstatistik(Connection1, QStringLiteral("QIstatistik")),
      ADOQuery1(Connection1, QStringLiteral("ADOQuery1"))
{
    Query1.setSql(staffAll());
    QueryDetail.setSql(dependants());
    QueryDetail.setParam(QStringLiteral("SiraNo"), 1);
    // Setting Query1 as master makes the detail's :SiraNo follow the current staff row.
    QueryDetail.setMasterSource(&Query1);
    Table1.setTableName(QStringLiteral("Sabit"));
    TableUnvan.setTableName(QStringLiteral("Unvan"));
    TableSKurum.setTableName(QStringLiteral("SKurum"));
    QIstatistik.setSql(statsAtStart());
    QIstatistik.setParam(QStringLiteral("SiraNo"), 1);
    QIstatistik.setMasterSource(&Query1);
    ADOQuery1.setSql(countsPerStaff());
}

void MainDatasets::open(const QString &path, const QByteArray &password)
{
    Connection1.open(path, password);
    openDatasets();
}

void MainDatasets::openServer(const ServerAddress &address, const PasswordPrompt &prompt)
{
    Connection1.openServer(address, prompt);
    // A database the register was never made in (init-db --server, migrate)
    // is told as such, not by the first query that misses a table.
    Schema::verify(Connection1);
    openDatasets();
}

void MainDatasets::openDatasets()
{
    // The details are still closed when the staff list opens; they run for
    // its current row as they open.
    for (Dataset *ds : {&Query1, &QueryDetail, &Table1, &TableUnvan, &TableSKurum, &QIstatistik, &ADOQuery1})
        ds->open();
}

Dataset *MainDatasets::byName(const QString &name)
{
    // The search is linear over the same list that openDatasets() uses, and the first
    // case-insensitive match wins.
    for (Dataset *ds : {&Query1, &QueryDetail, &Table1, &TableUnvan, &TableSKurum, &QIstatistik, &ADOQuery1})
        if (ds->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return ds;
    return nullptr;
}

QStringList MainDatasets::staffAll()
{
    return {QStringLiteral("Select * From Personel")};
}

QStringList MainDatasets::staffOrdered()
{
    return {QStringLiteral("SELECT * FROM Personel ORDER BY Birlestir")};
}

QStringList MainDatasets::staffFilter()
{
    // The search text is bound as :Arama (see filterStaff), never pasted in.
    return {QStringLiteral("SELECT * FROM Personel WHERE Birlestir Like :Arama ESCAPE '\\'")};
}

QStringList MainDatasets::dependants()
{
    return {QStringLiteral("Select * From Yakinlar Where SiraNo=:SiraNo")};
}

QStringList MainDatasets::statsAtStart()
{
    return {QStringLiteral("Select * From İstatistik Where SiraNo=:SiraNo "), QStringLiteral("order by Tarih")};
}

QStringList MainDatasets::statsFiltered()
{
    return {QStringLiteral("select * from istatistik"),
            QStringLiteral("where Tarih>=:tarih1 and Tarih<=:tarih2 and SiraNo=:SiraNo"),
            QStringLiteral("ORDER BY Tarih")};
}

QStringList MainDatasets::statsUnfiltered()
{
    return {QStringLiteral("select * from istatistik where SiraNo=:SiraNo"), QStringLiteral("ORDER BY Tarih")};
}

QStringList MainDatasets::countsPerStaff()
{
    // The correlated subquery counts each staff member's statistics rows; a member with none gets
    // 0 rather than being left out.
    return {QStringLiteral("Select T1.Birlestir, "),
            QStringLiteral("(Select count(*) from istatistik as T2 where T2.SiraNo=T1.SiraNo) as Adet"),
            QStringLiteral("from Personel as T1"), QStringLiteral("order by T1.Birlestir")};
}

void MainDatasets::replaceStatement(Dataset &dataset, const QStringList &lines)
{
    // Typed changes are stored (or refused, leaving everything as it was)
    // before the old rows are forgotten.
    dataset.checkBrowseMode();
    // The dataset must be closed before its statement changes, and it is reopened only once the
    // new parameters are set.
    dataset.close();
    dataset.setSql(lines);
    dataset.open();
}

void MainDatasets::filterStats(Dataset &stats, QDate from, QDate to)
{
    stats.checkBrowseMode();
    stats.close();
    stats.setSql(statsFiltered());
    // The dates are bound as text in the program's short date form, the same form the statistics
    // rows store them in.
    stats.setParam(QStringLiteral("tarih1"), platform::shortDate(from));
    stats.setParam(QStringLiteral("tarih2"), platform::shortDate(to));
    stats.open();
}

void MainDatasets::filterStaff(const QString &text)
{
    Query1.checkBrowseMode();
    Query1.close();
    Query1.setSql(staffFilter());
    // The search text goes through likePrefix before it is bound, so it is matched as a literal
    // prefix of Birlestir.
    Query1.setParam(QStringLiteral("Arama"), Dataset::likePrefix(text));
    Query1.open();
}

} // namespace db
