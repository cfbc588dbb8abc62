#include "CaptionFit.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QWidget>

namespace {

// Counts how often its caption is measured: the measuring is the work a repeated fit costs.
class TCountingLabel : public QLabel {
public:
    using QLabel::QLabel;
    mutable int Measured = 0;
    QSize sizeHint() const override {
        ++Measured;
        return QLabel::sizeHint();
    }
};

} // namespace

class TestCaptionFit : public QObject {
    Q_OBJECT

private slots:
    void fittedAgainExactlyWhenAMeasureChanged_data();
    void fittedAgainExactlyWhenAMeasureChanged();
};

// A fitted caption is measured again when its text, its font or its width has changed since the
// last fit, and then it is unclipped; a parent moved into another window of the same font, or
// fitted again with nothing changed, is not measured again.
void TestCaptionFit::fittedAgainExactlyWhenAMeasureChanged_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("measured");
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("moved into a window of the same font") << "same-font window" << false;
    QTest::newRow("moved into a window of a larger font") << "larger-font window" << true;
    QTest::newRow("the panel's font") << "font" << true;
    QTest::newRow("the caption's text") << "text" << true;
    QTest::newRow("the caption's width") << "width" << true;
    QTest::newRow("a caption added") << "added" << true;
}

void TestCaptionFit::fittedAgainExactlyWhenAMeasureChanged() {
    QFETCH(QString, change);
    QFETCH(bool, measured);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    QWidget window;
    window.setFont(font);
    auto* panel = new QWidget(&window);
    auto* label = new TCountingLabel(QStringLiteral("FLT7"), panel);
    label->setGeometry(10, 10, 5, 13);
    auto* check = new QCheckBox(QStringLiteral("Filter 1"), panel);
    check->setGeometry(10, 30, 5, 17);
    KeepCaptionsUnclipped(panel);
    QCOMPARE(label->width(), label->sizeHint().width());
    QWidget other;
    QFont larger = font;
    larger.setPixelSize(20);
    if (change == QLatin1String("same-font window")) {
        other.setFont(font);
        panel->setParent(&other);
    } else if (change == QLatin1String("larger-font window")) {
        other.setFont(larger);
        panel->setParent(&other);
    } else if (change == QLatin1String("font")) {
        panel->setFont(larger);
    } else if (change == QLatin1String("text")) {
        label->setText(QStringLiteral("FLT7 and more"));
    } else if (change == QLatin1String("width")) {
        label->resize(5, 13);
    } else if (change == QLatin1String("added")) {
        new QLabel(QStringLiteral("FLT0"), panel);
    } else {
        QCOMPARE(change, QString("nothing"));
    }
    label->Measured = 0;

    KeepCaptionsUnclipped(panel);
    QCOMPARE(label->Measured > 0, measured);
    // Whatever was skipped, every caption shows whole.
    label->Measured = 0;
    QVERIFY(label->width() >= label->sizeHint().width());
    QVERIFY(check->width() >= check->sizeHint().width());
}

SETUP_TEST_MAIN(TestCaptionFit)
#include "tst_captionfit.moc"
