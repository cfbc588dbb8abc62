#include "TSetupCtrlsPlugin.h"

#include "TSetupWidgetPlugin.h"

#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TRadioPanel.h"
#include "TTwoJumper.h"

using namespace SetupEnums;

namespace {
template <class T> TSetupWidgetPlugin::TFactory FactoryOf() {
    return [](QWidget* parent) -> QWidget* { return new T(parent); };
}

// A photograph's place holder carrying spots of each kind: without a photograph, the spots are
// what tells the board apart.
QWidget* BoardSample(QWidget* parent) {
    auto* board = new TBoardImage(parent);
    board->setAutoSize(false);
    board->resize(105, 105);
    const THighlightType kinds[] = {htSettings, htOptions, htCalibration};
    for (int i = 0; i < 3; ++i) {
        auto* spot = new TBoardHighlight(board);
        spot->setHighlightType(kinds[i]);
        spot->setGeometry(4 + 34 * i, 4 + 34 * i, 32, 32);
    }
    return board;
}

// An option panel shows its jumpers.
QWidget* PanelSample(QWidget* parent) {
    auto* panel = new TRadioPanel(parent);
    panel->resize(100, 100);
    for (int i = 0; i < 3; ++i) {
        auto* jumper = new TTwoJumper(panel);
        jumper->setGeometry(33, 14 + 26 * i, 34, 18);
    }
    return panel;
}
} // namespace

TSetupCtrlsPlugin::TSetupCtrlsPlugin(QObject* parent) : QObject(parent) {
    // The sizes are those every control takes when it is created.
    auto* board = new TSetupWidgetPlugin(
        QStringLiteral("TBoardImage"), QStringLiteral("Photograph of the card, carrying the spots"),
        true, QSize(105, 105), FactoryOf<TBoardImage>(), this);
    board->SetIconSample(BoardSample);
    // Component names and a resource path are no texts to translate: kept out of the template's
    // catalogue, they also cannot drift from the components they name.
    board->SetUntranslatedProperties(
        {QStringLiteral("First"), QStringLiteral("Menu"), QStringLiteral("Picture")});
    auto* spot = new TSetupWidgetPlugin(QStringLiteral("TBoardHighlight"),
                                        QStringLiteral("Glowing spot over one feature of the card"),
                                        false, QSize(65, 65), FactoryOf<TBoardHighlight>(), this);
    spot->SetUntranslatedProperties({QStringLiteral("RadioPanel")});
    auto* panel = new TSetupWidgetPlugin(QStringLiteral("TRadioPanel"),
                                         QStringLiteral("Option panel shown in a spot's popup"),
                                         true, QSize(194, 100), FactoryOf<TRadioPanel>(), this);
    panel->SetIconSample(PanelSample);
    FWidgets = {
        board,
        spot,
        panel,
        new TSetupWidgetPlugin(QStringLiteral("TTwoJumper"), QStringLiteral("Drawn two-pin jumper"),
                               false, QSize(34, 18), FactoryOf<TTwoJumper>(), this),
    };
}
