#pragma once
// TfrxEngineHooks: what the band engine needs from the expression and script
// layer and from whoever shows progress. The engine is headless and knows no
// script; whoever runs it fills these in. Without a hook the corresponding
// feature is inert (no condition changes, no stretching, no script events).
#include "report/engine/tfrxbandsplitter.h"

#include <QString>
#include <QVariant>

#include <functional>

class QObject;
class TfrxStretcheable;

struct TfrxEngineHooks {
    // Value of an expression of the report: group conditions, aggregates.
    std::function<QVariant(const QString &expression)> calc;
    // Height the loaded content of a stretcheable object needs.
    std::function<double(TfrxStretcheable *object)> calcHeight;
    // A memo's loaded text split where a memo `height` pixels high ends
    // (split bands); without it memos are not split but wait whole.
    TfrxBandSplitter::SplitText splitText;
    // Calls a script procedure by name with `sender` as its parameter; a name
    // the script does not define is ignored.
    std::function<void(const QString &procedure, QObject *sender)> callScript;
    // Pending window messages (a cancel request of the progress window).
    std::function<void()> processMessages;

    // callScript for an event property: nothing when it names no procedure.
    void CallScript(const QString &procedure, QObject *sender) const
    {
        if (!procedure.isEmpty() && callScript)
            callScript(procedure, sender);
    }
};
