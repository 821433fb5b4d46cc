/*
 * Gives each engine test a fresh report and page, a recording output and an engine bound to both.
 * Tests add bands and memos through the helpers, then call run(), which runs the engine and
 * returns the store's records.
 */
#pragma once
// A report with one page of exactly 100 pixels of printable height (paper
// height 100 / 3.77953 mm, no margins) and helpers that add bands and memos.
#include "enginetestpages.h"

#include "report/engine/tfrxengine.h"
#include "report/engine/tfrxuserdataset.h"
#include "report/model/tfrxdataband.h"
#include "report/model/tfrxmemoview.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxreportpage.h"

#include <gtest/gtest.h>

class EngineFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        page = new TfrxReportPage(&report);
        page->SetName("Page1");
        page->SetTopMargin(0);
        page->SetBottomMargin(0);
        page->SetPaperHeight(100 / 3.77953);
    }
    template <class T> T *add(const char *name, double top, double height, TfrxComponent *parent = nullptr)
    {
        // Without a parent the band goes on the fixture's page; tests pass another page to put
        // bands on a second report page.
        auto *b = new T(parent ? parent : page);
        b->SetName(name);
        b->SetTop(top);
        b->SetHeight(height);
        return b;
    }
    template <class T> T *rows(const char *name, double top, double height, int count)
    {
        T *b = add<T>(name, top, height);
        // Rows come from the band's own row count, so no dataset is needed.
        b->SetRowCount(count);
        return b;
    }
    TfrxMemoView *memo(TfrxComponent *band, const char *name, double left, double top, double width, double height,
                       const QString &text = {})
    {
        auto *m = new TfrxMemoView(band);
        m->SetName(name);
        m->SetLeft(left);
        m->SetTop(top);
        m->SetWidth(width);
        m->SetHeight(height);
        m->SetText(text);
        return m;
    }
    QStringList run()
    {
        // On failure the report's collected errors appear in the test output; the records are
        // returned either way.
        EXPECT_TRUE(engine.Run()) << report.Errors().join("\n").toStdString();
        return store.Records();
    }

    TfrxReport report;
    TfrxReportPage *page = nullptr;
    EngineTestPages store;
    // Declared after report and store, so both exist when the engine takes their addresses.
    TfrxEngine engine{&report, &store};
};
