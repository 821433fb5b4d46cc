/*
 * Writes into a record body only those properties of an output object that differ from its source
 * object. Fields wraps TfrxRecordBodyWriter, and each of its If methods writes a field only when
 * the two values differ. Write picks the groups by detail and type: BaseOnly gets geometry,
 * visibility, font and tag; a picture adds its data; a view adds brush, frame and link fields; a
 * memo adds text and layout; a shape adds its kind. source must not be null, because baseDiff
 * reads it in every case.
 */
#include "report/output/pages/tfrxdifferencerecord.h"

#include "report/model/tfrxband.h"
#include "report/model/tfrxcustommemoview.h"
#include "report/model/tfrxpictureview.h"
#include "report/model/tfrxshapeview.h"
#include "report/output/pages/tfrxrecordfields.h"

#include <cmath>

namespace {

using R = TfrxRecordField;

class Fields
{
public:
    Fields(QByteArray &body, TfrxTextTable *texts) : m_w(body, texts) {}

    // Reals count as equal within 0.0001, so rounding noise writes no field.
    void realIf(R f, double a, double b)
    {
        if (std::fabs(a - b) > 0.0001)
            m_w.Real(f, a);
    }
    void real(R f, double a) { m_w.Real(f, a); }
    void numIf(R f, qint64 a, qint64 b)
    {
        if (a != b)
            m_w.Integer(f, a);
    }
    void flagIf(R f, bool a, bool b)
    {
        if (a != b)
            m_w.Flag(f, a);
    }
    void textIf(R f, const QString &a, const QString &b)
    {
        if (a != b)
            m_w.Text(f, a);
    }
    void text(R f, const QString &a) { m_w.Text(f, a); }
    void bytes(R f, const QByteArray &a) { m_w.Bytes(f, a); }

private:
    TfrxRecordBodyWriter m_w;
};

void baseDiff(Fields &p, const TfrxComponent *o, const TfrxComponent *s)
{
    const auto *view = qobject_cast<const TfrxView *>(o);
    const bool isBand = qobject_cast<const TfrxBand *>(o) != nullptr;
    const auto *memo = qobject_cast<const TfrxCustomMemoView *>(o);
    // Left is compared only for non-views and for views aligned baNone.
    if (!view || view->Align() == TfrxAlign::baNone)
        p.realIf(R::Left, o->Left(), s->Left());
    // A band's Top is written even when it equals the source's.
    if (isBand)
        p.real(R::Top, o->Top());
    else
        p.realIf(R::Top, o->Top(), s->Top());
    // An auto-width memo's width is not compared.
    if (!memo || !memo->AutoWidth())
        p.realIf(R::Width, o->Width(), s->Width());
    p.realIf(R::Height, o->Height(), s->Height());
    p.flagIf(R::Visible, o->Visible(), s->Visible());
    // Font fields are compared only when the object has its own font, while the ParentFont flag
    // itself is always compared.
    if (!o->ParentFont()) {
        const TfrxFont *f = o->Font();
        const TfrxFont *sf = s->Font();
        p.textIf(R::FontName, f->Name(), sf->Name());
        p.numIf(R::FontSize, f->Size(), sf->Size());
        p.numIf(R::FontColor, f->Color(), sf->Color());
        p.numIf(R::FontStyle, qint64(f->Style().toInt()), qint64(sf->Style().toInt()));
        p.numIf(R::FontCharset, f->Charset(), sf->Charset());
    }
    p.flagIf(R::ParentFont, o->ParentFont(), s->ParentFont());
    p.numIf(R::Tag, o->Tag(), s->Tag());
}

void viewDiff(Fields &p, const TfrxView *o, const TfrxView *s)
{
    p.numIf(R::BrushStyle, int(o->BrushStyle()), int(s->BrushStyle()));
    p.numIf(R::Align, int(o->Align()), int(s->Align()));
    p.numIf(R::Color, o->Color(), s->Color());
    const TfrxFrame *f = o->Frame();
    const TfrxFrame *sf = s->Frame();
    p.numIf(R::FrameColor, f->Color(), sf->Color());
    p.flagIf(R::FrameDropShadow, f->DropShadow(), sf->DropShadow());
    p.numIf(R::FrameShadowColor, f->ShadowColor(), sf->ShadowColor());
    p.realIf(R::FrameShadowWidth, f->ShadowWidth(), sf->ShadowWidth());
    p.numIf(R::FrameStyle, int(f->Style()), int(sf->Style()));
    p.numIf(R::FrameTyp, qint64(f->Typ().toInt()), qint64(sf->Typ().toInt()));
    p.realIf(R::FrameWidth, f->Width(), sf->Width());
    p.numIf(R::Cursor, o->Cursor(), s->Cursor());
    p.flagIf(R::Printable, o->Printable(), s->Printable());
    p.textIf(R::TagStr, o->TagStr(), s->TagStr());
    p.textIf(R::URL, o->URL(), s->URL());
}

void memoDiff(Fields &p, const TfrxCustomMemoView *o, const TfrxCustomMemoView *s)
{
    p.flagIf(R::AutoWidth, o->AutoWidth(), s->AutoWidth());
    p.realIf(R::CharSpacing, o->CharSpacing(), s->CharSpacing());
    p.realIf(R::GapX, o->GapX(), s->GapX());
    p.realIf(R::GapY, o->GapY(), s->GapY());
    p.numIf(R::HAlign, int(o->HAlign()), int(s->HAlign()));
    p.flagIf(R::HighlightActive, o->Highlight()->Active(), s->Highlight()->Active());
    p.realIf(R::LineSpacing, o->LineSpacing(), s->LineSpacing());
    const QStringList &lines = o->Memo();
    // The text is always written, with several lines joined by CRLF. An empty memo gives an empty
    // text.
    p.text(R::Text, lines.size() == 1 ? lines.first() : lines.join(QLatin1String("\r\n")));
    p.realIf(R::ParagraphGap, o->ParagraphGap(), s->ParagraphGap());
    p.numIf(R::Rotation, o->Rotation(), s->Rotation());
    p.flagIf(R::RTLReading, o->RTLReading(), s->RTLReading());
    p.flagIf(R::Underlines, o->Underlines(), s->Underlines());
    p.numIf(R::VAlign, int(o->VAlign()), int(s->VAlign()));
    p.flagIf(R::WordWrap, o->WordWrap(), s->WordWrap());
}

} // namespace

// The check is true only for an object of exactly the TfrxView class, not for a subclass, and
// false for null.
bool TfrxDifferenceRecord::FullFormOnly(const TfrxComponent *obj)
{
    return obj && obj->metaObject() == &TfrxView::staticMetaObject;
}

void TfrxDifferenceRecord::Write(const TfrxComponent *obj, const TfrxComponent *source, TfrxRecordDetail detail,
                                 QByteArray &body, TfrxTextTable *texts)
{
    Fields p(body, texts);
    if (detail == TfrxRecordDetail::BaseOnly) {
        baseDiff(p, obj, source);
        return;
    }
    // Picture data is written when the source is not a picture or its bytes differ. A picture gets
    // no view fields.
    if (const auto *pic = qobject_cast<const TfrxPictureView *>(obj)) {
        const auto *spic = qobject_cast<const TfrxPictureView *>(source);
        if (!spic || pic->Picture()->Bytes() != spic->Picture()->Bytes())
            p.bytes(R::PictureData, pic->Picture()->WriteData());
        baseDiff(p, obj, source);
        return;
    }
    baseDiff(p, obj, source);
    const auto *view = qobject_cast<const TfrxView *>(obj);
    const auto *sview = qobject_cast<const TfrxView *>(source);
    // View fields need both objects to be views, and memo or shape fields need the source to be of
    // the same kind.
    if (!view || !sview)
        return;
    viewDiff(p, view, sview);
    if (const auto *memo = qobject_cast<const TfrxCustomMemoView *>(obj)) {
        if (const auto *smemo = qobject_cast<const TfrxCustomMemoView *>(source))
            memoDiff(p, memo, smemo);
    } else if (const auto *shape = qobject_cast<const TfrxShapeView *>(obj)) {
        if (const auto *sshape = qobject_cast<const TfrxShapeView *>(source))
            p.numIf(R::Shape, int(shape->Shape()), int(sshape->Shape()));
    }
}
