/*
 * Sets up the script environment of one report build and the host objects scripts use to reach the
 * running engine and the outline. Prepare() empties the expression cache and the script, and takes
 * every component out of design mode. It registers each named component, Report, Engine, Outline,
 * Value, Get, Calc, Set, IIF and the aggregates, and then compiles the report's script text.
 * Engine, Outline and the aggregate callback read the engine through the owning TfrxReportScript
 * at each use. With no engine set they therefore answer nothing, or Null for aggregates.
 */
#include "report/run/tfrxreportscript.h"

#include "report/engine/tfrxengine.h"
#include "report/engine/tfserror.h"
#include "report/engine/tfshostobject.h"
#include "report/engine/tfsmacros.h"
#include "report/engine/tfsvalue.h"
#include "report/model/tfrxband.h"
#include "report/model/tfrxcomponent.h"
#include "report/model/tfrxreport.h"
#include "report/model/tfrxvariables.h"
#include "report/output/pages/tfrxpreviewpages.h"

#include <cmath>

namespace {

// Script names are not case sensitive.
bool IsMember(const QString &name, const char *member)
{
    // QLatin1String compares without building a QString; "curx", "CURX" and "CurX" all match
    // "CurX".
    return name.compare(QLatin1String(member), Qt::CaseInsensitive) == 0;
}

// The band engine as scripts see it. It asks the report script for the
// engine at every use, so that it never reaches an engine whose build has
// ended.
class EngineObject : public TfsHostObject
{
public:
    explicit EngineObject(const TfrxReportScript *owner) : m_owner(owner) {}

    QString className() const override { return QStringLiteral("TfrxEngine"); }

    std::optional<QVariant> member(const QString &name, const QVariantList &args) override
    {
        // The engine is read on every call, so after SetEngine(nullptr) every member answers
        // nullopt, as an unknown name does.
        TfrxEngine *e = m_owner->Engine();
        if (!e)
            return std::nullopt;
        const auto is = [&name](const char *member) { return IsMember(name, member); };
        if (is("CurX"))
            return e->CurX();
        if (is("CurY"))
            return e->CurY();
        if (is("CurColumn"))
            return e->CurColumn;
        if (is("CurVColumn"))
            return e->CurVColumn;
        if (is("PageHeight"))
            return e->PageHeight;
        if (is("PageWidth"))
            return e->PageWidth;
        if (is("FinalPass"))
            return e->FinalPass;
        if (is("DoublePass"))
            return e->DoublePass();
        if (is("StartDate"))
            return e->StartDate;
        if (is("StartTime"))
            return e->StartTime;
        if (is("TotalPages"))
            return e->TotalPages;
        if (is("FreeSpace"))
            return e->FreeSpace();
        // Commands answer a Null QVariant rather than nullopt, which marks them as known members
        // that give no value.
        if (is("NewPage")) {
            e->NewPage();
            return QVariant();
        }
        if (is("NewColumn")) {
            e->NewColumn();
            return QVariant();
        }
        if (is("StopReport")) {
            e->StopReport();
            return QVariant();
        }
        if (is("ShowBand")) {
            // Anything that does not cast to TfrxBand, a missing argument included, raises the
            // script error below instead of reaching the engine.
            auto *band = qobject_cast<TfrxBand *>(tfs::qobjectOf(args.value(0)));
            if (!band)
                throw TfsError(QStringLiteral("ShowBand: bir band bekleniyordu"));
            e->ShowBand(band);
            return QVariant();
        }
        // Unknown names give nullopt, the same answer as when no engine is set.
        return std::nullopt;
    }

    // Gives true only for the seven writable names. CurX and CurY go through the engine's setters,
    // while the others are written straight into its fields. The integer ones are cast to int
    // after tfs::toInteger.
    bool setMember(const QString &name, const QVariantList &, const QVariant &value) override
    {
        TfrxEngine *e = m_owner->Engine();
        if (!e)
            return false;
        const auto is = [&name](const char *member) { return IsMember(name, member); };
        if (is("CurX"))
            e->SetCurX(tfs::toFloat(value));
        else if (is("CurY"))
            e->SetCurY(tfs::toFloat(value));
        else if (is("PageHeight"))
            e->PageHeight = tfs::toFloat(value);
        else if (is("PageWidth"))
            e->PageWidth = tfs::toFloat(value);
        else if (is("CurColumn"))
            e->CurColumn = int(tfs::toInteger(value));
        else if (is("CurVColumn"))
            e->CurVColumn = int(tfs::toInteger(value));
        else if (is("TotalPages"))
            e->TotalPages = int(tfs::toInteger(value));
        else
            return false;
        return true;
    }

private:
    const TfrxReportScript *m_owner;
};

// The outline of the build's prepared pages: AddItem(Text[, Top]) adds an
// item under the current one (at the engine's vertical position when no top
// is given) and makes it current; LevelRoot, LevelUp, LevelDown(Index) and
// Count walk it. Like "Engine" it has no members between builds.
class OutlineObject : public TfsHostObject
{
public:
    OutlineObject(const TfrxReportScript *owner, TfrxReport *report) : m_owner(owner), m_report(report) {}

    QString className() const override { return QStringLiteral("TfrxOutline"); }

    std::optional<QVariant> member(const QString &name, const QVariantList &args) override
    {
        // Both the engine and the prepared pages' outline must exist; without either of them, no
        // member is offered.
        TfrxEngine *e = m_owner->Engine();
        TfrxCustomOutline *outline = m_report->PreviewPages()->Outline();
        if (!e || !outline)
            return std::nullopt;
        const auto is = [&name](const char *member) { return IsMember(name, member); };
        if (is("AddItem")) {
            if (args.isEmpty())
                throw TfsError(QStringLiteral("AddItem: bir metin bekleniyordu"));
            // Without a second argument the engine's current Y is used; for example, CurY 123.6 is
            // rounded by lround to 124 before AddItem.
            const double top = args.size() > 1 ? tfs::toFloat(args[1]) : e->CurY();
            outline->AddItem(tfs::toText(args[0]), int(std::lround(top)));
            return QVariant();
        }
        if (is("LevelRoot")) {
            outline->LevelRoot();
            return QVariant();
        }
        if (is("LevelUp")) {
            outline->LevelUp();
            return QVariant();
        }
        if (is("LevelDown")) {
            // A missing index reaches tfs::toInteger as an invalid QVariant from args.value(0).
            outline->LevelDown(int(tfs::toInteger(args.value(0))));
            return QVariant();
        }
        if (is("Count"))
            return outline->Count();
        return std::nullopt;
    }

private:
    const TfrxReportScript *m_owner;
    TfrxReport *m_report;
};

} // namespace

// m_cache is given the address of m_script; this works because m_script is declared before m_cache
// and so is constructed first.
TfrxReportScript::TfrxReportScript(TfrxReport *report) : m_report(report), m_cache(&m_script) {}

bool TfrxReportScript::Prepare(const Evaluator &get, const Evaluator &calc, QString *error)
{
    // Each build starts with no compiled expressions and no registered names, so nothing compiled
    // against the previous build's objects is kept.
    m_cache.clear();
    m_script.clear();

    for (TfrxComponent *c : m_report->AllObjects()) {
        // Every component leaves design mode for the run, but only components with a name become
        // script objects reachable by that name.
        c->SetDesigning(false);
        if (!c->Name().isEmpty())
            m_script.addObject(c->Name(), c);
    }
    m_script.addObject(QStringLiteral("Report"), m_report);
    // Engine and Outline are fresh host objects on each Prepare, bound to this TfrxReportScript
    // rather than to any engine.
    m_script.addObject(QStringLiteral("Engine"), std::make_shared<EngineObject>(this));
    m_script.addObject(QStringLiteral("Outline"), std::make_shared<OutlineObject>(this, m_report));
    m_script.addVariable(QStringLiteral("Value"));

    // The Set lambda captures this copied pointer, not this.
    TfrxReport *report = m_report;
    m_script.addFunction(
        QStringLiteral("Get"), [get](const QVariantList &args) { return get(args.value(0).toString()); }, 1, 1);
    m_script.addFunction(
        QStringLiteral("Calc"), [calc](const QVariantList &args) { return calc(args.value(0).toString()); }, 1, 1);
    m_script.addFunction(
        QStringLiteral("Set"),
        [report](const QVariantList &args) {
            // Set writes straight into the report's Variables and returns Null, so later
            // resolution through Variables sees the new value.
            report->Variables()->SetValue(args.value(0).toString(), args.value(1));
            return QVariant();
        },
        2, 2);
    // IIF evaluates through the same calc evaluator that the Calc function uses.
    TfsMacros::addIif(m_script, calc);
    TfsMacros::addAggregates(
        m_script,
        [this](const TfsAggregateRequest &r) {
            // m_engine is read at call time, so an aggregate met between builds is Null; the kind,
            // expression, band name and flags are passed to AggregateValue unchanged.
            return m_engine ? m_engine->AggregateValue(r.kind, r.expression, r.bandName, r.flags) : QVariant();
        },
        calc);

    // The ScriptText entries are joined with newlines, so a line the compiler reports counts the
    // same as the entries of ScriptText.
    if (!m_script.compile(m_report->ScriptText().join(QLatin1Char('\n')))) {
        if (error)
            *error = QStringLiteral("Script Hatası %1: %2").arg(m_script.errorPos(), m_script.errorText());
        return false;
    }
    return true;
}
