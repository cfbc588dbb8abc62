#include "SetupAccessibility.h"

#include "TBoardHighlight.h"
#include "TJumperAccessible.h"
#include "TPopupAccessible.h"
#include "TPopupForm.h"
#include "TSpotAccessible.h"
#include "TTwoJumper.h"
#include "TVisualOrderAccessible.h"

namespace {
// Recognises the classes by their exact names, as everything else in the setup controls does;
// a derived class that wants to be seen differently installs a factory of its own.
QAccessibleInterface* SetupControlsFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TTwoJumper"))
        return new TJumperAccessible(static_cast<TTwoJumper*>(object));
    if (className == QLatin1String("TBoardHighlight"))
        return new TSpotAccessible(static_cast<TBoardHighlight*>(object));
    if (className == QLatin1String("TPopupForm"))
        return new TPopupAccessible(static_cast<TPopupForm*>(object));
    if (className == QLatin1String("TRadioPanel") || className == QLatin1String("TBoardImage"))
        return new TVisualOrderAccessible(static_cast<QWidget*>(object));
    // The Help and Technical Support windows are read like any other dialog.
    if (className == QLatin1String("THelpForm") || className == QLatin1String("TTechForm"))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}
} // namespace

void InstallSetupAccessibility() {
    // Removing it first keeps one copy however often this runs.
    QAccessible::removeFactory(SetupControlsFactory);
    QAccessible::installFactory(SetupControlsFactory);
}
