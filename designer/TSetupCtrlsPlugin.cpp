#include "TSetupCtrlsPlugin.h"

#include "TSetupWidgetPlugin.h"

#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TRadioPanel.h"
#include "TTwoJumper.h"

namespace {
template <class T> TSetupWidgetPlugin::TFactory FactoryOf() {
    return [](QWidget* parent) -> QWidget* { return new T(parent); };
}
} // namespace

TSetupCtrlsPlugin::TSetupCtrlsPlugin(QObject* parent) : QObject(parent) {
    // The sizes are those every control takes when it is created.
    FWidgets = {
        new TSetupWidgetPlugin(QStringLiteral("TBoardImage"),
                               QStringLiteral("Photograph of the card, carrying the spots"), true,
                               QSize(105, 105), FactoryOf<TBoardImage>(), this),
        new TSetupWidgetPlugin(QStringLiteral("TBoardHighlight"),
                               QStringLiteral("Glowing spot over one feature of the card"), false,
                               QSize(65, 65), FactoryOf<TBoardHighlight>(), this),
        new TSetupWidgetPlugin(QStringLiteral("TRadioPanel"),
                               QStringLiteral("Option panel shown in a spot's popup"), true,
                               QSize(194, 100), FactoryOf<TRadioPanel>(), this),
        new TSetupWidgetPlugin(QStringLiteral("TTwoJumper"), QStringLiteral("Drawn two-pin jumper"),
                               false, QSize(34, 18), FactoryOf<TTwoJumper>(), this),
    };
}
