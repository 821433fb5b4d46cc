/*
 * Describes the five record pages, one function each, as PageLayout values returned by value for
 * RecordPage to build. Each field row gives label, control name, column, key rule, position and
 * width, then optionally kind, label place, maximum length and boldness, in the order of
 * PageField's members.
 */
#include "app/pagelayouts.h"

namespace pagelayouts {

// u"…"_s builds each QString at compile time, like QStringLiteral, and keeps the tables narrow.
using namespace Qt::StringLiterals;

PageLayout personel()
{
    PageLayout p;
    p.panelName = u"Panel10"_s;
    p.buttonPrefix = u"P"_s;
    p.question = u" adlı personele ait kayıtları silinsin mi?"_s;
    p.displayColumn = u"Birlestir"_s;
    // KaydetEkleSil changes only the Tab chain ("Kaydet" first); the buttons keep their places on
    // the panel.
    p.buttonOrder = ButtonOrder::KaydetEkleSil;
    // No listName is set, so this page gets no list box, and its second column of fields starts at
    // x 272.
    p.fields = {
        {u"Adı :"_s, u"DBEdit6"_s, u"Adi"_s, KeyRule::TitleCase, {56, 56}, 121},
        {u"Soyadı :"_s, u"DBEdit8"_s, u"Soyadi"_s, KeyRule::Capitals, {56, 80}, 121},
        {u"Görevi :"_s, u"DBComboBox1"_s, u"Gorevi"_s, KeyRule::None, {56, 104}, 121, FieldKind::ComboBox},
        {u"Sicil No :"_s, u"DBEdit10"_s, u"SicilNo"_s, KeyRule::TitleCase, {272, 56}, 89},
        {u"Kadro Derecesi :"_s, u"DBEdit11"_s, u"KadroDerece"_s, KeyRule::TitleCase, {272, 80}, 89},
        {u"T.C Kimlik No :"_s, u"DBEdit21"_s, u"TCKimlik"_s, KeyRule::None, {272, 104}, 89},
        {u"Emekli Sicil No :"_s, u"DBEdit22"_s, u"TCVergi"_s, KeyRule::None, {272, 128}, 89},
        {u"Sağlık Karne No :"_s, u"DBEdit14"_s, u"YedekAlan1"_s, KeyRule::TitleCase, {272, 152}, 89},
    };
    return p;
}

PageLayout yetkili()
{
    PageLayout p;
    p.panelName = u"Panel11"_s;
    p.buttonPrefix = u"Y"_s;
    p.question = u" adlı kurum yetkilisi silinsin mi?"_s;
    p.displayColumn = u"Birlestir"_s;
    p.listName = u"DBLookupListBox1"_s;
    // listAt is the list's top-left corner; RecordPage fixes the size at 129 by 121, so the list
    // reaches x 369 on the 384-wide panel.
    p.listAt = {240, 48};
    // Surnames take capitals and given names title case on every page that has both.
    p.fields = {
        {u"Adı :"_s, u"DBEdit12"_s, u"Adi"_s, KeyRule::TitleCase, {112, 48}, 121},
        {u"Soyadı :"_s, u"DBEdit13"_s, u"Soyadi"_s, KeyRule::Capitals, {112, 72}, 121},
        {u"Unvanı :"_s, u"DBComboBox2"_s, u"Unvani"_s, KeyRule::None, {112, 112}, 121, FieldKind::ComboBox},
    };
    return p;
}

PageLayout unvan()
{
    PageLayout p;
    p.panelName = u"Panel13"_s;
    p.buttonPrefix = u"U"_s;
    p.question = u" ünvanı silinsin mi?"_s;
    p.displayColumn = u"Kategori"_s;
    p.listName = u"DBLookupListBox2"_s;
    p.listAt = {240, 48};
    p.fields = {
        {u"Ünvan Giriniz"_s, u"DBEdit15"_s, u"Kategori"_s, KeyRule::TitleCase, {56, 88}, 169,
         FieldKind::Edit, LabelPlace::Above},
    };
    return p;
}

PageLayout aile()
{
    PageLayout p;
    p.panelName = u"Panel14"_s;
    p.buttonPrefix = u"A"_s;
    p.question = u" adlı aile bireyi silinsin mi?"_s;
    p.displayColumn = u"Birlestir"_s;
    p.listName = u"DBLookupListBox3"_s;
    p.listAt = {240, 56};
    p.buttonOrder = ButtonOrder::KaydetEkleSil;
    p.fields = {
        {u"Adı :"_s, u"DBEdit18"_s, u"Adi"_s, KeyRule::TitleCase, {112, 60}, 121},
        {u"Soyadı :"_s, u"DBEdit16"_s, u"Soyadi"_s, KeyRule::Capitals, {112, 84}, 121},
        {u"TC Kimlik No :"_s, u"DBEdit7"_s, u"TCKimlik"_s, KeyRule::None, {112, 108}, 121},
        {u"Yakınlığı :"_s, u"DBEdit17"_s, u"Yakinligi"_s, KeyRule::TitleCase, {112, 132}, 121,
         FieldKind::Edit, LabelPlace::Left, 0, true},
        {u"Sağlık Karne No :"_s, u"DBEdit9"_s, u"KarneNo"_s, KeyRule::TitleCase, {112, 156}, 121},
    };
    return p;
}

PageLayout saglik()
{
    PageLayout p;
    p.panelName = u"Panel15"_s;
    p.buttonPrefix = u"S"_s;
    p.question = u" adlı sağlık kuruluşu silinsin mi?"_s;
    p.displayColumn = u"SKurum"_s;
    p.listName = u"DBLookupListBox4"_s;
    p.listAt = {240, 48};
    p.fields = {
        {u"Sağlık Kuruluşunun Adını Giriniz"_s, u"DBEdit19"_s, u"SKurum"_s, KeyRule::TitleCase,
         {56, 88}, 169, FieldKind::Edit, LabelPlace::Above, 25},
    };
    return p;
}

} // namespace pagelayouts
