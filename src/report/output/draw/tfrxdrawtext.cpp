/*
 * The lock marks a TfrxDrawText busy for its own lifetime. If the object is already busy, the lock
 * builds a private one instead, so a nested layout or drawing never overwrites settings and lines
 * in use. Shared() is a function-local static.
 */
#include "report/output/draw/tfrxdrawtext.h"

TfrxDrawText::TfrxDrawText() = default;

TfrxDrawText::~TfrxDrawText() = default;

TfrxDrawText &TfrxDrawText::Shared()
{
    static TfrxDrawText shared;
    return shared;
}

void TfrxDrawText::SetDimensions(const TfrxTextRect &layout, const TfrxTextRect &device, double scaleX,
                                 double scaleY)
{
    m_layout.SetRect(layout);
    m_painter.SetDevice(device, scaleX, scaleY);
}

TfrxDrawTextLock::TfrxDrawTextLock(TfrxDrawText &shared)
    : m_text(&shared)
{
    if (shared.Busy()) {
        m_own = std::make_unique<TfrxDrawText>();
        m_text = m_own.get();
    }
    m_text->SetBusy(true);
}

TfrxDrawTextLock::~TfrxDrawTextLock()
{
    m_text->SetBusy(false);
}
