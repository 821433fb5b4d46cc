/*
 * Carries one band through the engine's save, load and restore steps around its placement. Begin
 * saves, Stretch runs the events, fetches the data and sizes the band, and Release runs the
 * after-print events and restores the band. Reload is Release's restoring part followed by Begin
 * and Stretch.
 */
#include "report/engine/tfrxbandoutput.h"

#include "report/engine/tfrxbandstretcher.h"
#include "report/engine/tfrxenginehooks.h"
#include "report/engine/tfrxenginestate.h"
#include "report/model/tfrxband.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxdataloader.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxview.h"

#include <exception>

void TfrxBandOutput::Begin(TfrxBand *band)
{
    // All of the band is saved before anything can fail, so that releasing
    // it after an error puts back exactly the template.
    band->BeforeOutput();
    for (TfrxComponent *c : band->Objects())
        if (auto *object = qobject_cast<TfrxReportComponent *>(c))
            object->BeforeOutput();
}

void TfrxBandOutput::Reload(TfrxBand *band)
{
    // Back to the template first: an expanded text must not be expanded a
    // second time. The band's and its objects' before-print events run again
    // with the load, as they would for a band that starts on this page.
    TfrxDataLoader *loader = m_report->DataLoader();
    // Objects go back before the band, the reverse of the order in Begin. Each memo is also
    // forgotten by the data loader, as at the start of a data band's walk, so its repeated-value
    // state starts over.
    for (TfrxComponent *c : band->Objects())
        if (auto *object = qobject_cast<TfrxReportComponent *>(c)) {
            object->AfterOutput();
            if (auto *memo = qobject_cast<TfrxCustomMemoView *>(object); memo && loader)
                loader->ForgetMemo(*memo);
        }
    band->AfterOutput();
    Begin(band);
    Stretch(band);
}

void TfrxBandOutput::Stretch(TfrxBand *band)
{
    m_state.CurBand = band;
    m_state.CurObject = band->Name();
    m_hooks.CallScript(band->OnBeforePrint(), band);
    const bool visible = band->Visible();
    for (TfrxComponent *c : band->Objects()) {
        auto *object = qobject_cast<TfrxReportComponent *>(c);
        if (!object || !visible)
            continue;
        m_state.CurObject = object->Name();
        auto *view = qobject_cast<TfrxView *>(object);
        if (view)
            m_hooks.CallScript(view->OnBeforePrint(), view);
        // The Visible check comes after the view's before-print event, so that event decides
        // whether the object loads its data and runs its after-data event.
        if (object->Visible()) {
            object->FetchData();
            if (view)
                m_hooks.CallScript(view->OnAfterData(), view);
        }
    }
    m_state.CurObject = band->Name();
    if (!visible)
        return;
    TfrxBandStretcher::Grow(band, m_hooks.calcHeight);
    // The bottom is measured before the after-calc-height event, and FitMaxHeight receives that
    // value even if the event changes the height.
    const double bottom = TfrxBandStretcher::ContentBottom(band);
    if (band->Stretched())
        band->SetHeight(bottom);
    m_hooks.CallScript(band->OnAfterCalcHeight(), band);
    TfrxBandStretcher::FitMaxHeight(band, bottom);
}

void TfrxBandOutput::Release(TfrxBand *band)
{
    const bool unwinding = std::uncaught_exceptions() > 0;
    std::exception_ptr failure;
    const auto event = [&](const QString &procedure, QObject *sender) {
        if (unwinding || failure)
            return;
        try {
            m_hooks.CallScript(procedure, sender);
        } catch (...) {
            failure = std::current_exception();
        }
    };
    if (band->Visible() && !unwinding)
        for (TfrxComponent *c : band->Objects())
            if (auto *view = qobject_cast<TfrxView *>(c); view && !failure) {
                m_state.CurObject = view->Name();
                event(view->OnAfterPrint(), view);
            }
    // The objects are back at their template before the band's own after-print event runs. That
    // event runs for an invisible band too.
    for (TfrxComponent *c : band->Objects())
        if (auto *object = qobject_cast<TfrxReportComponent *>(c))
            object->AfterOutput();
    m_state.CurObject = band->Name();
    event(band->OnAfterPrint(), band);
    band->AfterOutput();
    if (failure)
        std::rethrow_exception(failure);
}
