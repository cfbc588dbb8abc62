#pragma once

#include <QIcon>
#include <QStringList>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <functional>

// Offers one setup control to the form designer. The controls it creates are in design mode,
// and they read their stored properties as a stored form is read: their references to other
// components are resolved once the designer has built the whole form.
class TSetupWidgetPlugin : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    using TFactory = std::function<QWidget*(QWidget* parent)>;

    TSetupWidgetPlugin(const QString& className, const QString& toolTip, bool container,
                       const QSize& size, TFactory factory, QObject* parent);

    QString name() const override { return FClassName; }
    QString group() const override;
    QString toolTip() const override { return FToolTip; }
    QString whatsThis() const override { return FToolTip; }
    QString includeFile() const override {
        return QStringLiteral("SetupCtrls/") + FClassName + QStringLiteral(".h");
    }
    QIcon icon() const override;
    bool isContainer() const override { return FContainer; }
    bool isInitialized() const override { return FInitialized; }
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;
    QWidget* createWidget(QWidget* parent) override;

    // What the widget box shows for the control: `sample` builds a control dressed to show what
    // it is, which the icon is drawn from. By default a plain new control.
    void SetIconSample(TFactory sample) { FIconSample = std::move(sample); }
    // String properties that name components or files: Designer edits them on one line and
    // stores them as not to be translated.
    void SetUntranslatedProperties(const QStringList& names) { FUntranslated = names; }

private:
    QString FClassName;
    QString FToolTip;
    bool FContainer;
    QSize FSize;
    TFactory FFactory;
    TFactory FIconSample;
    QStringList FUntranslated;
    mutable QIcon FIcon;
    bool FInitialized = false;
};
