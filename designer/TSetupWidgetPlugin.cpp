#include "TSetupWidgetPlugin.h"

#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComponentState.h"

#include <QIcon>
#include <QTimer>

TSetupWidgetPlugin::TSetupWidgetPlugin(const QString& className, const QString& toolTip,
                                       bool container, const QSize& size, TFactory factory,
                                       QObject* parent)
    : QObject(parent), FClassName(className), FToolTip(toolTip), FContainer(container), FSize(size),
      FFactory(std::move(factory)) {}

QString TSetupWidgetPlugin::group() const {
    return QStringLiteral("Setup Controls");
}

QIcon TSetupWidgetPlugin::icon() const {
    return QIcon();
}

void TSetupWidgetPlugin::initialize(QDesignerFormEditorInterface*) {
    FInitialized = true;
}

QString TSetupWidgetPlugin::domXml() const {
    // The component name follows the class name without its T, as the designer numbers it.
    return QStringLiteral("<ui language=\"c++\" displayname=\"%1\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n")
        .arg(FClassName, FClassName.mid(1))
        .arg(FSize.width())
        .arg(FSize.height());
}

namespace {
// Run once the designer has read the whole form: until then a named component may not exist.
void FinishLoading(QWidget* widget) {
    if (auto* board = qobject_cast<TBoardImage*>(widget))
        board->ResolveReferences();
    if (auto* spot = qobject_cast<TBoardHighlight*>(widget))
        spot->ResolveReferences();
    if (auto* state = dynamic_cast<TComponentState*>(widget))
        state->SetLoading(false);
}
} // namespace

QWidget* TSetupWidgetPlugin::createWidget(QWidget* parent) {
    QWidget* widget = FFactory(parent);
    if (auto* state = dynamic_cast<TComponentState*>(widget)) {
        state->SetLoading(true);
        state->SetDesigning(true);
        // The designer assigns the stored properties right after creating the control, before
        // its event loop runs again.
        QTimer::singleShot(0, widget, [widget] { FinishLoading(widget); });
    }
    return widget;
}
