/*
 * Maps a band object to its kind by the Qt class it is or inherits, turns that kind into a band
 * number, and holds the band's child link. Kind() checks the object's meta-object against a fixed
 * table of band classes, and BandNumber() is built on Kind(). The child link is a guarded pointer,
 * so Child() becomes null once that band is destroyed.
 */
#include "report/model/tfrxband.h"

#include "report/model/tfrxchild.h"
#include "report/model/tfrxcolumnfooter.h"
#include "report/model/tfrxcolumnheader.h"
#include "report/model/tfrxdataband4.h"
#include "report/model/tfrxdataband5.h"
#include "report/model/tfrxdataband6.h"
#include "report/model/tfrxdetaildata.h"
#include "report/model/tfrxfooter.h"
#include "report/model/tfrxgroupfooter.h"
#include "report/model/tfrxgroupheader.h"
#include "report/model/tfrxheader.h"
#include "report/model/tfrxmasterdata.h"
#include "report/model/tfrxoverlay.h"
#include "report/model/tfrxpagefooter.h"
#include "report/model/tfrxpageheader.h"
#include "report/model/tfrxreportsummary.h"
#include "report/model/tfrxreporttitle.h"
#include "report/model/tfrxsubdetaildata.h"

#include <type_traits>

TfrxBandKind TfrxBand::Kind() const
{
    // Row n of the band table is the n-th class here; the last match wins.
    static const QMetaObject *const kinds[] = {
        &TfrxReportTitle::staticMetaObject,  &TfrxReportSummary::staticMetaObject,
        &TfrxPageHeader::staticMetaObject,   &TfrxPageFooter::staticMetaObject,
        &TfrxHeader::staticMetaObject,       &TfrxFooter::staticMetaObject,
        &TfrxMasterData::staticMetaObject,   &TfrxDetailData::staticMetaObject,
        &TfrxSubdetailData::staticMetaObject, &TfrxDataBand4::staticMetaObject,
        &TfrxDataBand5::staticMetaObject,    &TfrxDataBand6::staticMetaObject,
        &TfrxGroupHeader::staticMetaObject,  &TfrxGroupFooter::staticMetaObject,
        &TfrxChild::staticMetaObject,        &TfrxColumnHeader::staticMetaObject,
        &TfrxColumnFooter::staticMetaObject, &TfrxOverlay::staticMetaObject,
    };
    // The table must have one row per kind before Plain, 18 here, so that any index converts to a
    // valid TfrxBandKind and Plain stays the value for no match.
    static_assert(std::extent_v<decltype(kinds)> == std::size_t(TfrxBandKind::Plain));
    TfrxBandKind kind = TfrxBandKind::Plain;
    const QMetaObject *mine = metaObject();
    // Every row is checked rather than stopping at the first hit, because inherits() also matches
    // base classes; a subclass of a listed band class therefore takes the latest row among its own
    // class and its bases.
    for (int i = 0; i < int(std::size(kinds)); ++i)
        if (mine->inherits(kinds[i]))
            kind = TfrxBandKind(i);
    return kind;
}

int TfrxBand::BandNumber() const
{
    const TfrxBandKind kind = Kind();
    // A plain band gives 0, the same number as a report title, because Plain's own value, 18, lies
    // past the table.
    return kind == TfrxBandKind::Plain ? 0 : int(kind);
}

TfrxChild *TfrxBand::Child() const
{
    return qobject_cast<TfrxChild *>(m_child.data());
}

void TfrxBand::SetChild(TfrxChild *v)
{
    m_child = v;
}
