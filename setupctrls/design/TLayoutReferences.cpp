#include "TLayoutReferences.h"

#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComponentIndex.h"
#include "TComponentState.h"

#include <QDebug>

#include <map>

void TLayoutReferences::Resolve(QWidget* owner) {
    if (!owner)
        return;
    // One index of each form's components for all the references: looking every name up in
    // the whole form would cost the square of a large layout's size.
    std::map<const QWidget*, TComponentIndex> indexes;
    auto componentsOf = [&indexes](const QWidget* control) -> const TComponentIndex& {
        const QWidget* form = TComponentState::OwnerOf(control);
        auto found = indexes.find(form);
        if (found == indexes.end())
            found = indexes.emplace(form, TComponentIndex(form)).first;
        return found->second;
    };
    // Depth first, in child order: the order in which the layout created the components, so
    // that the panel link rule judges the spots in that order.
    for (auto* board : owner->findChildren<TBoardImage*>())
        board->ResolveReferencesIn(componentsOf(board));
    for (auto* spot : owner->findChildren<TBoardHighlight*>())
        spot->ResolveReferencesIn(componentsOf(spot));
}

// A mistyped name would otherwise leave a board without its first spot or a popup without its
// panel and nobody the wiser: the template's engineer is told which reference and why.
void TLayoutReferences::ReportUnresolved(const QWidget* control, const char* property,
                                         const QString& name, const char* className) {
    const QWidget* owner = TComponentState::OwnerOf(control);
    const QObject* named = owner ? owner->findChild<QObject*>(name) : nullptr;
    const QString form = owner ? owner->objectName() : QString();
    if (named)
        qWarning().noquote() << QStringLiteral("%1.%2 names \"%3\", a %4, not a %5; the reference "
                                               "stays empty")
                                    .arg(control->objectName(), QLatin1String(property), name,
                                         QLatin1String(named->metaObject()->className()),
                                         QLatin1String(className));
    else
        qWarning().noquote() << QStringLiteral("%1.%2 names \"%3\", which is no component of %4; "
                                               "the reference stays empty")
                                    .arg(control->objectName(), QLatin1String(property), name,
                                         form.isEmpty() ? QStringLiteral("its form") : form);
}
