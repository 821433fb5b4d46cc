/*
 * Holds one fixed list of the register's staff columns and turns header texts into keys that are
 * looked up in each column's key list. matchHeader works out each header's key once. Then, for
 * each register column in list order, it takes the first unused header column whose key that
 * column accepts. A header column claimed by an earlier register column is therefore never offered
 * to a later one.
 */
#include "records/import/staffcolumns.h"

#include "platform/turkishcase.h"

namespace staffimport {

const QList<StaffColumn> &staffColumns()
{
    // Built on the first call and shared afterwards; callers index this list by ColumnIndex, so
    // the entries keep that order.
    static const QList<StaffColumn> columns = {
        {QStringLiteral("Adi"), QStringLiteral("Adı"), 15, {"adi", "ad", "isim", "adlari"}},
        {QStringLiteral("Soyadi"), QStringLiteral("Soyadı"), 15, {"soyadi", "soyad", "soyisim", "soyismi"}},
        {QStringLiteral("Gorevi"), QStringLiteral("Görevi"), 20, {"gorevi", "gorev", "unvani", "unvan"}},
        {QStringLiteral("SicilNo"), QStringLiteral("Sicil No"), 15, {"sicilno", "sicil", "sicilnumarasi"}},
        {QStringLiteral("KadroDerece"), QStringLiteral("Kadro Derecesi"), 10,
         {"kadroderecesi", "kadroderece", "derece", "kadro"}},
        {QStringLiteral("TCKimlik"), QStringLiteral("T.C. Kimlik No"), 11,
         {"tckimlikno", "tckimlik", "tckimliknumarasi", "kimlikno", "kimliknumarasi", "tckn", "tcno"}},
        {QStringLiteral("TCVergi"), QStringLiteral("Emekli Sicil No"), 10,
         {"emeklisicilno", "emeklisicil", "emeklisicilnumarasi", "tcvergi"}},
        {QStringLiteral("YedekAlan1"), QStringLiteral("Sağlık Karne No"), 20,
         {"saglikkarneno", "saglikkarne", "saglikkarnesino", "skarneno", "karneno", "yedekalan1"}},
    };
    return columns;
}

QString headerKey(QStringView header)
{
    QString key;
    for (QChar c : platform::turkishFold(header)) {
        switch (c.unicode()) {
        case u'ç': c = u'c'; break;
        case u'ğ': c = u'g'; break;
        case u'ı': c = u'i'; break;
        case u'ö': c = u'o'; break;
        case u'ş': c = u's'; break;
        case u'ü': c = u'u'; break;
        case u'â': c = u'a'; break;
        case u'î': c = u'i'; break;
        case u'û': c = u'u'; break;
        case 0x0307: continue; // the combining dot of a decomposed İ
        default: break;
        }
        // Blanks, full stops, hyphens and other punctuation are dropped here, so "T.C. Kimlik No"
        // ends as "tckimlikno".
        if (c.isLetterOrNumber())
            key += c;
    }
    return key;
}

QList<int> matchHeader(const QStringList &header)
{
    QList<QString> keys;
    for (const QString &h : header)
        keys << headerKey(h);
    QList<int> sources(ColumnCount, -1);
    QList<bool> used(header.size(), false);
    for (int target = 0; target < ColumnCount; ++target) {
        for (qsizetype i = 0; i < keys.size(); ++i) {
            // An empty key, such as a header of punctuation only, never matches, and a header
            // column already taken is passed over.
            if (used[i] || keys[i].isEmpty() || !staffColumns()[target].keys.contains(keys[i]))
                continue;
            sources[target] = int(i);
            used[i] = true;
            break;
        }
    }
    return sources;
}

} // namespace staffimport
