// The zoom box's text under every machine language: what it shows for a zoom
// and what it reads from a typed percentage, with either decimal separator.
#include "report/ui/tfrxpreviewstate.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoomTextLocale, ShowsWholePercent)
{
    const struct {
        double zoom;
        const char *text;
    } rows[] = {
        {1.0, "100%"}, {0.25, "25%"}, {1.5, "150%"}, {561.0 / 1123, "50%"}, // 49.955...
        // Halves go to the even neighbour: 62.5, 12.5 and 37.5 percent.
        {0.625, "62%"}, {0.125, "12%"}, {0.375, "38%"},
    };
    for (const auto &r : rows)
        EXPECT_EQ(TfrxPreviewState::ZoomText(r.zoom).toStdString(), r.text) << r.zoom;
}

TEST(ZoomTextLocale, ReadsAPercentageWithOrWithoutItsSign)
{
    const struct {
        const char *typed;
        bool ok, empty;
        double zoom;
    } rows[] = {
        {"150", true, false, 1.5},
        {" 150 %", true, false, 1.5},
        {"%150", true, false, 1.5},
        {"62,5%", true, false, 0.625},
        {"62.5", true, false, 0.625},
        {"1 000", true, false, 10.0}, // blanks go, wherever they stand
        {" % ", false, true, 0},
        {"", false, true, 0},
        {"yüz", false, false, 0},
        {"150%%x", false, false, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.typed);
        double zoom = 0;
        bool empty = !r.empty;
        EXPECT_EQ(TfrxPreviewState::ParseZoomText(QString::fromUtf8(r.typed), zoom, &empty), r.ok);
        EXPECT_EQ(empty, r.empty);
        if (r.ok)
            EXPECT_DOUBLE_EQ(zoom, r.zoom);
    }
}

} // namespace
