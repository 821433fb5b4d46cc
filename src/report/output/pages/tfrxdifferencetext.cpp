/*
 * Writes how an output object differs from its source object as attribute text, one `
 * name="value"` pair per differing member, appended to a single string. Pairs holds a reference to
 * the caller's string and does the formatting, so it must not outlive that string. baseDiff writes
 * the members any object may carry, and viewDiff and memoDiff write the members of their class.
 * Text picks the helpers by class: a picture gets its image and then the base members, and any
 * other object gets the base members, then the view members if both objects are views, then its
 * memo or shape members if the source has that class too. BaseText runs only the base helper.
 */
#include "report/output/pages/tfrxdifferencetext.h"

#include "report/base/frxfloat.h"
#include "report/base/frxxmlescape.h"
#include "report/model/tfrxband.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxpictureview.h"
#include "report/model/tfrxshapeview.h"

#include <QString>

#include <cmath>

namespace {

// Each add writes a blank, the name, and the quoted value, so consecutive pairs can be
// concatenated without separators.
class Pairs
{
public:
    explicit Pairs(QString &out) : m_out(out) {}

    void add(QLatin1String name, const QString &value)
    {
        m_out += QLatin1Char(' ');
        m_out += name;
        m_out += QLatin1String("=\"");
        m_out += value;
        m_out += QLatin1Char('"');
    }
    void num(QLatin1String name, qint64 v) { add(name, QString::number(v)); }
    // Booleans are written as "1" or "0", not as words.
    void flag(QLatin1String name, bool v) { add(name, v ? QStringLiteral("1") : QStringLiteral("0")); }
    void real(QLatin1String name, double v) { add(name, frxFloatToStr(v)); }
    // Escaping is skipped when needsEscape finds none of CR, LF, quote, ampersand or angle
    // brackets, which saves building a new string for most texts.
    void text(QLatin1String name, const QString &v) { add(name, needsEscape(v) ? EscapeXML(v) : v); }

    // Most texts hold none of the escaped characters; they are taken as they are.
    static bool needsEscape(const QString &v)
    {
        for (QChar c : v) {
            const char16_t u = c.unicode();
            if (u == '\r' || u == '\n' || u == '"' || u == '&' || u == '<' || u == '>')
                return true;
        }
        return false;
    }

    // Differences up to 0.0001 count as equal. For example, a = 10.00005 and b = 10 writes
    // nothing, while a = 10.0002 writes the pair.
    void realIf(QLatin1String name, double a, double b)
    {
        if (std::fabs(a - b) > 0.0001)
            real(name, a);
    }
    void numIf(QLatin1String name, qint64 a, qint64 b)
    {
        if (a != b)
            num(name, a);
    }
    void flagIf(QLatin1String name, bool a, bool b)
    {
        if (a != b)
            flag(name, a);
    }
    void textIf(QLatin1String name, const QString &a, const QString &b)
    {
        if (a != b)
            text(name, a);
    }

private:
    QString &m_out;
};

// When a view's Align is not baNone, its Left is never written, so a rebuilt object keeps its
// source's Left. A band's Top is always written, even when equal. A memo with AutoWidth set gets
// no Width.
void baseDiff(Pairs &p, const TfrxComponent *o, const TfrxComponent *s)
{
    const auto *view = qobject_cast<const TfrxView *>(o);
    const bool isBand = qobject_cast<const TfrxBand *>(o) != nullptr;
    const auto *memo = qobject_cast<const TfrxCustomMemoView *>(o);
    if (!view || view->Align() == TfrxAlign::baNone)
        p.realIf(QLatin1String("l"), o->Left(), s->Left());
    if (isBand)
        p.real(QLatin1String("t"), o->Top());
    else
        p.realIf(QLatin1String("t"), o->Top(), s->Top());
    if (!memo || !memo->AutoWidth())
        p.realIf(QLatin1String("w"), o->Width(), s->Width());
    p.realIf(QLatin1String("h"), o->Height(), s->Height());
    p.flagIf(QLatin1String("Visible"), o->Visible(), s->Visible());
    // The font members are compared only when the object does not take its parent's font.
    if (!o->ParentFont()) {
        const TfrxFont *f = o->Font();
        const TfrxFont *sf = s->Font();
        p.textIf(QLatin1String("Font.Name"), f->Name(), sf->Name());
        p.numIf(QLatin1String("Font.Size"), f->Size(), sf->Size());
        p.numIf(QLatin1String("Font.Color"), f->Color(), sf->Color());
        // Style is a set of flags, so it is written as the integer of the whole set.
        p.numIf(QLatin1String("Font.Style"), qint64(f->Style().toInt()), qint64(sf->Style().toInt()));
        p.numIf(QLatin1String("Font.Charset"), f->Charset(), sf->Charset());
    }
    p.flagIf(QLatin1String("ParentFont"), o->ParentFont(), s->ParentFont());
    p.numIf(QLatin1String("Tag"), o->Tag(), s->Tag());
}

void viewDiff(Pairs &p, const TfrxView *o, const TfrxView *s)
{
    p.numIf(QLatin1String("BrushStyle"), int(o->BrushStyle()), int(s->BrushStyle()));
    p.numIf(QLatin1String("Align"), int(o->Align()), int(s->Align()));
    p.numIf(QLatin1String("Color"), o->Color(), s->Color());
    const TfrxFrame *f = o->Frame();
    const TfrxFrame *sf = s->Frame();
    p.numIf(QLatin1String("Frame.Color"), f->Color(), sf->Color());
    p.flagIf(QLatin1String("Frame.DropShadow"), f->DropShadow(), sf->DropShadow());
    p.numIf(QLatin1String("Frame.ShadowColor"), f->ShadowColor(), sf->ShadowColor());
    p.realIf(QLatin1String("Frame.ShadowWidth"), f->ShadowWidth(), sf->ShadowWidth());
    p.numIf(QLatin1String("Frame.Style"), int(f->Style()), int(sf->Style()));
    p.numIf(QLatin1String("Frame.Typ"), qint64(f->Typ().toInt()), qint64(sf->Typ().toInt()));
    p.realIf(QLatin1String("Frame.Width"), f->Width(), sf->Width());
    p.numIf(QLatin1String("Cursor"), o->Cursor(), s->Cursor());
    p.flagIf(QLatin1String("Printable"), o->Printable(), s->Printable());
    p.textIf(QLatin1String("TagStr"), o->TagStr(), s->TagStr());
    p.textIf(QLatin1String("URL"), o->URL(), s->URL());
}

void memoDiff(Pairs &p, const TfrxCustomMemoView *o, const TfrxCustomMemoView *s)
{
    p.flagIf(QLatin1String("AutoWidth"), o->AutoWidth(), s->AutoWidth());
    p.realIf(QLatin1String("CharSpacing"), o->CharSpacing(), s->CharSpacing());
    p.realIf(QLatin1String("GapX"), o->GapX(), s->GapX());
    p.realIf(QLatin1String("GapY"), o->GapY(), s->GapY());
    p.numIf(QLatin1String("HAlign"), int(o->HAlign()), int(s->HAlign()));
    p.flagIf(QLatin1String("Highlight.Active"), o->Highlight()->Active(), s->Highlight()->Active());
    p.realIf(QLatin1String("LineSpacing"), o->LineSpacing(), s->LineSpacing());
    const QStringList &lines = o->Memo();
    // The text is written whether or not it changed. Several lines are joined with CR LF, a single
    // line is written as it is, and an empty memo gives x="".
    p.text(QLatin1String("x"), lines.size() == 1 ? lines.first() : lines.join(QLatin1String("\r\n")));
    p.realIf(QLatin1String("ParagraphGap"), o->ParagraphGap(), s->ParagraphGap());
    p.numIf(QLatin1String("Rotation"), o->Rotation(), s->Rotation());
    p.flagIf(QLatin1String("RTLReading"), o->RTLReading(), s->RTLReading());
    p.flagIf(QLatin1String("Underlines"), o->Underlines(), s->Underlines());
    p.numIf(QLatin1String("VAlign"), int(o->VAlign()), int(s->VAlign()));
    p.flagIf(QLatin1String("WordWrap"), o->WordWrap(), s->WordWrap());
}


} // namespace

bool TfrxDifferenceText::FullFormOnly(const TfrxComponent *obj)
{
    // This compares the exact class, so subclasses of TfrxView are false, and a null object is
    // false too.
    return obj && obj->metaObject() == &TfrxView::staticMetaObject;
}

QString TfrxDifferenceText::BaseText(const TfrxComponent *obj, const TfrxComponent *source)
{
    QString out;
    Pairs p(out);
    baseDiff(p, obj, source);
    return out;
}

QString TfrxDifferenceText::Text(const TfrxComponent *obj, const TfrxComponent *source)
{
    QString out;
    out.reserve(64);
    Pairs p(out);
    // A picture takes this branch and returns early, so it never gets view members even though it
    // may be a view.
    if (const auto *pic = qobject_cast<const TfrxPictureView *>(obj)) {
        const auto *spic = qobject_cast<const TfrxPictureView *>(source);
        // The image is written when the source is not a picture or its bytes differ. For example,
        // data bytes 0x0A 0xFF become "0AFF".
        if (!spic || pic->Picture()->Bytes() != spic->Picture()->Bytes()) {
            const QByteArray data = pic->Picture()->WriteData();
            p.add(QLatin1String("Picture.PropData"), QString::fromLatin1(data.toHex().toUpper()));
        }
        baseDiff(p, obj, source);
        return out;
    }
    baseDiff(p, obj, source);
    const auto *view = qobject_cast<const TfrxView *>(obj);
    const auto *sview = qobject_cast<const TfrxView *>(source);
    // If either object is not a view, only the base pairs are returned.
    if (!view || !sview)
        return out;
    viewDiff(p, view, sview);
    if (const auto *memo = qobject_cast<const TfrxCustomMemoView *>(obj)) {
        // Memo members are compared only when the source is also a memo, and shape members only
        // when it is also a shape.
        if (const auto *smemo = qobject_cast<const TfrxCustomMemoView *>(source))
            memoDiff(p, memo, smemo);
    } else if (const auto *shape = qobject_cast<const TfrxShapeView *>(obj)) {
        if (const auto *sshape = qobject_cast<const TfrxShapeView *>(source))
            p.numIf(QLatin1String("Shape"), int(shape->Shape()), int(sshape->Shape()));
    }
    return out;
}
