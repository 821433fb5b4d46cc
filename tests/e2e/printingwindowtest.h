#pragma once
// The real main window over its test register, printing straight to the
// private CUPS queue: the preview option off, and every filled referral
// counted without a question.
#include "e2ecups.h"
#include "mainwindowfixture.h"
#include "settings/settingsoptions.h"

class PrintingWindowTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(e2eCups().isRunning()) << e2eCups().error().toStdString();
        MainWindowTest::SetUp();
        changeOptions(*form, [](SettingsOptions &o) {
            o.preview = false;                      // straight to the printer
            o.statistics = StatisticsMode::Always;  // count every referral, no question
        });
    }
};
