#pragma once
// TfrxBandOutput: one band through one output, apart from where it goes.
//
// Begin saves the band and all of its objects (BeforeOutput) before anything
// can fail. Stretch loads the band for the current row: the band's and its
// objects' before-print events, every visible object's data (FetchData) and
// after-data event, then the stretching of the band to its content
// (TfrxBandStretcher) and its after-calc-height event. An invisible band
// runs only its own before-print event and loads nothing. Release runs the
// after-print events and puts the band and its objects back as the template
// has them (AfterOutput), also when one of those events fails: the first
// error then comes out of Release after the band is back and the events
// after it are skipped. While an error unwinds Release only puts the band
// back, since a second error raised by an event then could not be reported.
// Reload loads a band again after it moved to another page, so that a page
// number names the page it prints on.
//
// The band being output and the object being processed are kept in the
// engine's state (for aggregates and error lines).
class TfrxBand;
class TfrxEngineState;
class TfrxReport;
struct TfrxEngineHooks;

class TfrxBandOutput
{
public:
    TfrxBandOutput(TfrxReport *report, const TfrxEngineHooks &hooks, TfrxEngineState &state)
        : m_report(report), m_hooks(hooks), m_state(state)
    {
    }

    void Begin(TfrxBand *band);
    void Stretch(TfrxBand *band);
    void Reload(TfrxBand *band);
    void Release(TfrxBand *band);

    // Releases a begun band when it goes out of scope, also while an error
    // unwinds. An error of an after-print event leaves the destructor.
    class Releaser
    {
    public:
        Releaser(TfrxBandOutput &output, TfrxBand *band) : m_output(output), m_band(band) {}
        ~Releaser() noexcept(false) { m_output.Release(m_band); }
        Releaser(const Releaser &) = delete;
        Releaser &operator=(const Releaser &) = delete;

    private:
        TfrxBandOutput &m_output;
        TfrxBand *m_band;
    };

private:
    TfrxReport *m_report;
    const TfrxEngineHooks &m_hooks;
    TfrxEngineState &m_state;
};
