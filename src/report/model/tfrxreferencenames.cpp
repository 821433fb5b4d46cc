/*
 * NameOf and Find form a pair: the name NameOf gives, either plain or "Owner.Name", is what Find
 * searches for in those two forms.
 */
#include "report/model/tfrxreferencenames.h"

#include "report/model/tfrxdataset.h"
#include "report/model/tfrxreport.h"

#include <QStringList>

QString TfrxReferenceNames::NameOf(const TfrxComponent *ref, const TfrxComponent *context)
{
    // A component inside a report always gets its plain name.
    if (ref->OwnerReport())
        return ref->Name();
    const QObject *owner = ref->parent();
    const TfrxReport *report = context ? context->OwnerReport() : nullptr;
    // The name is also plain when there is no owner, when the owner is the context itself or the
    // report's window, or when the owner has no name.
    if (!owner || owner == context || (report && owner == report->parent()) || owner->objectName().isEmpty())
        return ref->Name();
    return owner->objectName() + QLatin1Char('.') + ref->Name();
}

TfrxComponent *TfrxReferenceNames::Find(const QString &name, const TfrxComponent *context)
{
    const TfrxReport *report = context ? context->OwnerReport() : nullptr;
    // Without a report the context itself is searched. Without either, this step is skipped.
    const TfrxComponent *scope = report ? report : context;
    if (scope)
        if (TfrxComponent *c = scope->FindObject(name))
            return c;

    // Splitting "Form2.Frame.Data1" gives owner "Frame" and own name "Data1". A plain name is a
    // single part.
    const QStringList parts = name.split(QLatin1Char('.'));
    const QString &own = parts.last();
    const QObject *window = report ? report->parent() : nullptr;
    if (parts.size() > 1) {
        // "Form.Component" or "Form.Frame.Component": the component's owner
        // carries the name in front of its own.
        const QString &ownerName = parts[parts.size() - 2];
        for (TfrxDataSet *ds : TfrxDataSet::Registry())
            if (TfrxComponent::SameName(ds->Name(), own) && ds->parent()
                && TfrxComponent::SameName(ds->parent()->objectName(), ownerName))
                return ds;
        return nullptr;
    }
    // A plain name is tried among the window's components other than the report, and then among
    // registered datasets that have no owner.
    if (window)
        for (QObject *child : window->children())
            if (auto *c = qobject_cast<TfrxComponent *>(child))
                if (c != report && TfrxComponent::SameName(c->Name(), own))
                    return c;
    for (TfrxDataSet *ds : TfrxDataSet::Registry())
        if (!ds->parent() && TfrxComponent::SameName(ds->Name(), own))
            return ds;
    return nullptr;
}
