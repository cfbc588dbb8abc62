#include "TSetupWidgetPlugin.h"

#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TComponentState.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <memory>

TSetupWidgetPlugin::TSetupWidgetPlugin(const QString& className, const QString& toolTip,
                                       bool container, const QSize& size, TFactory factory,
                                       QObject* parent)
    : QObject(parent), FClassName(className), FToolTip(toolTip), FContainer(container), FSize(size),
      FFactory(std::move(factory)) {}

namespace {
QIcon DrawnIcon(const TSetupWidgetPlugin::TFactory& sample, const QSize& size) {
    const std::unique_ptr<QWidget> control(sample(nullptr));
    if (!control)
        return QIcon();
    control->resize(control->size().isEmpty() ? size : control->size());
    control->ensurePolished();
    QPixmap drawn(control->size());
    drawn.fill(Qt::transparent);
    control->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    // The widget box shows small icons; a square canvas keeps a long control's proportions.
    const int side = qMax(drawn.width(), drawn.height());
    QPixmap square(side, side);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawPixmap((side - drawn.width()) / 2, (side - drawn.height()) / 2, drawn);
    painter.end();
    QIcon icon;
    for (const int extent : {16, 22, 32, 48})
        icon.addPixmap(
            square.scaled(extent, extent, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icon;
}
} // namespace

QString TSetupWidgetPlugin::group() const {
    return QStringLiteral("Setup Controls");
}

QIcon TSetupWidgetPlugin::icon() const {
    // Drawn by the control itself, so that the widget box shows it as a form will, and the icon
    // never drifts from what the control draws.
    if (FIcon.isNull())
        FIcon = DrawnIcon(FIconSample ? FIconSample : FFactory, FSize);
    return FIcon;
}

void TSetupWidgetPlugin::initialize(QDesignerFormEditorInterface*) {
    FInitialized = true;
}

QString TSetupWidgetPlugin::domXml() const {
    QString untranslatedXml;
    for (const QString& name : FUntranslated)
        untranslatedXml +=
            QStringLiteral("    <stringpropertyspecification name=\"%1\" notr=\"true\" "
                           "type=\"singleline\"/>\n")
                .arg(name);
    QString custom;
    if (!untranslatedXml.isEmpty())
        custom = QStringLiteral(" <customwidgets>\n"
                                "  <customwidget>\n"
                                "   <class>%1</class>\n"
                                "   <propertyspecifications>\n"
                                "%2"
                                "   </propertyspecifications>\n"
                                "  </customwidget>\n"
                                " </customwidgets>\n")
                     .arg(FClassName, untranslatedXml);
    // The component name follows the class name without its T, as the designer numbers it.
    return QStringLiteral("<ui language=\"c++\" displayname=\"%1\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "%5"
                          "</ui>\n")
        .arg(FClassName, FClassName.mid(1))
        .arg(FSize.width())
        .arg(FSize.height())
        .arg(custom);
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
