#include "TLayoutReferences.h"

#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComponentState.h"

#include <QDebug>

void TLayoutReferences::Resolve(QWidget* owner) {
    if (!owner)
        return;
    // Depth first, in child order: the order in which the layout created the components, so
    // that the panel link rule judges the spots in that order.
    for (auto* board : owner->findChildren<TBoardImage*>())
        board->ResolveReferences();
    for (auto* spot : owner->findChildren<TBoardHighlight*>())
        spot->ResolveReferences();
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
