#pragma once
// TfrxEngineOutput: what a report run writes, as the band engine sees it.
//
// The engine turns a template into output pages but keeps none of them: it
// hands every placed band to an output it knows only through this interface.
// The prepared pages store of the output layer implements it and adds there
// what the engine never does (reading pages back, editing them, files,
// looking anchors up, progress of a run); the engine tests implement it with
// a recorder. The output never calls back into the engine: whatever it needs
// comes with the calls, the pass with MarkPassStart and an anchor's position
// with the anchor.
//
// What is written. Output pages, one after the other; on each, in placing
// order, the bands the engine placed. A band comes at its output position:
// Left and Top set to its place on the page (pixels from the top-left corner
// of the printable area; Left 0 and Top 0 for a null band, whose objects sit
// at their own places), its objects relative to it with the texts they
// loaded and the sizes they stretched to. Invisible objects are not kept.
// Besides bands: anchors (a text and where it is), outline items, and the
// page where the current report part starts (page numbers count from it).
//
// Ownership. The engine does not own the output; the output outlives the
// engine's Run. Template pages and bands stay the template's: the output
// copies what it keeps before a call returns and holds on to a band only as
// an identity to compare with (HasBandOutput). The outline belongs to the
// output.
//
// Order of calls in a run:
//
//   BeginRun
//   CopyTemplatePage      once per report page, in report order
//   MarkPassStart(pass)
//   per page run:  StartOutputPage, or ContinueLastPage for a report page
//                  printed on the previous output page (only when PageCount
//                  is not 0); MarkPartStart while the first report page of
//                  the pass runs; then RecordBand for every band placed,
//                  StartOutputPage for every further page
//   DiscardFirstPass      only after a First pass; the final pass follows
//                         without a MarkPassStart of its own
//   EndRun                always, also after an error or a stop
//
// Output kept together moves on as a whole: the engine takes PageObjectCount
// where the kept output begins, CutTail(that count) before it starts the next
// page and PasteTail on the new page. Between the two it may record other
// bands (footers, headers); the cut objects wait.
//
// Queries: PageCount and PageObjectCount, positions as above; and the two
// about what the page being written holds: HasBandOutput (is this band, or
// for page and column footers a band of its kind, on it already: footers and
// repeated headers print once per page) and LowestBandBottom (where a report
// page printed on the previous output page goes on).
#include <QString>

class TfrxComponent;
class TfrxCustomOutline;
class TfrxReportPage;

// The pass a run writes. A double-pass run writes a First pass only to learn
// the page count: what it writes counts for placing and is discarded
// afterwards, so the output may keep its bands by position and size only.
// A run of one pass, and the second pass of two, is Final.
enum class TfrxPass { First, Final };

class TfrxEngineOutput
{
public:
    TfrxEngineOutput() = default;
    virtual ~TfrxEngineOutput() = default;
    TfrxEngineOutput(const TfrxEngineOutput &) = delete;
    TfrxEngineOutput &operator=(const TfrxEngineOutput &) = delete;

    // --- the run
    virtual void BeginRun() = 0;
    // A template page, announced before any of its bands is recorded: the
    // output copies what it needs of it and its objects.
    virtual void CopyTemplatePage(TfrxReportPage *templatePage) = 0;
    // A pass begins: what exists now stays when a First pass is discarded.
    virtual void MarkPassStart(TfrxPass pass) = 0;
    // Takes back what the First pass wrote since MarkPassStart (pages,
    // objects, outline items; anchors stay, so that the final pass can look
    // them up before it reaches them) and begins the final pass there.
    virtual void DiscardFirstPass() = 0;
    virtual void EndRun() = 0;

    // --- pages
    virtual int PageCount() const = 0;
    // Opens the next output page, made from that template page.
    virtual void StartOutputPage(TfrxReportPage *templatePage) = 0;
    // The last output page is written again. Only when PageCount() > 0.
    virtual void ContinueLastPage() = 0;
    // The page written is where the current report part starts.
    virtual void MarkPartStart() = 0;

    // --- bands on the page written
    virtual void RecordBand(TfrxComponent *band) = 0;
    // Objects on the page written: a position for CutTail.
    virtual int PageObjectCount() const = 0;
    // Moves the objects from position `from` on into the cut buffer; returns
    // the objects left on the page.
    virtual int CutTail(int from) = 0;
    // Appends the cut objects to the page written, the first of them at
    // (x, y), the others keeping their distance to it.
    virtual void PasteTail(double x, double y) = 0;
    virtual bool HasBandOutput(TfrxComponent *templateBand) = 0;
    // The lowest bottom of the bands on the page, page footers left out; 0
    // for a page without bands.
    virtual double LowestBandBottom() = 0;

    // --- anchors and outline
    // An anchor on the page written, `top` pixels down.
    virtual void StoreAnchor(const QString &text, double top) = 0;
    // None when the output keeps no outline.
    virtual TfrxCustomOutline *Outline() const = 0;
};
