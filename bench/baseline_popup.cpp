// The yardstick for the utility's popup: a bare Qt program that shows what the filter spot's popup
// shows, with nothing of the setup controls. A maximised main window shows the same photograph,
// decoded the same way, under a one-menu menu bar; when the pointer enters the filter spot's
// rectangle on it, a stay-on-top tool window of the popup's client size appears where the popup
// does, holding eight check boxes, eight simply painted jumpers, a memo with the option's text,
// three buttons and a status bar. Leaving the rectangle hides it. The window is built at the first
// entry and kept afterwards, as the utility keeps its popup.
//
// Built a second time as baseline_popup_activated, the window is also activated when it is shown,
// as the utility's popup must be: Qt then gives its first check box the focus.

#include "JpegDecoder.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

#include <array>

namespace {

// Where the template lays out the filter spot and its option panel, relative to the photograph.
const QRect SpotOnPhoto(320, 312, 97, 29);
const QPoint PopupOnPhoto(314, 4);
const QSize PanelSize(329, 163);
constexpr int MemoHeight = 58;
const QString Title = QStringLiteral("Manual Filter Selection");
const QString OptionText = QStringLiteral(
    "Select which manual filters to enable, then set the card's jumpers to match.\n\nFilters "
    "must be selected for AC inputs. They are also valuable with slow DC inputs in a noisy "
    "environment.\n\nWhen Filters are set input signals above 200 HZ are rejected.");

// A two-pin jumper, drawn the plain way: a grey body with two dark pins.
class TSimpleJumper : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::gray);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.setBrush(Qt::darkGray);
        const int pin = width() - 8;
        painter.drawEllipse(4, 4, pin, pin);
        painter.drawEllipse(4, height() - 4 - pin, pin, pin);
    }
};

QWidget* BuildPopup(QWidget* owner) {
    auto* popup = new QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint);
    popup->setWindowTitle(Title);
    const int width = PanelSize.width();
    const int height = PanelSize.height() + MemoHeight + 51;
    popup->resize(width, height);
    for (int i = 0; i < 8; ++i) {
        auto* check = new QCheckBox(QStringLiteral("Filter %1").arg(i + 1), popup);
        check->setGeometry(16, 16 + 16 * i, 65, 17);
        auto* jumper = new TSimpleJumper(popup);
        jumper->setGeometry(240 - 16 * i, 64, 18, 34);
    }
    const int buttonTop = height - 44;
    auto* memo = new QPlainTextEdit(OptionText, popup);
    memo->setReadOnly(true);
    memo->setGeometry(6, buttonTop - 6 - MemoHeight, width - 12, MemoHeight);
    const std::array<QString, 3> captions{QStringLiteral("Previous"), QStringLiteral("Next"),
                                          QStringLiteral("Done")};
    const std::array<int, 3> lefts{6, (width - 58) / 2, width - 64};
    for (std::size_t i = 0; i < captions.size(); ++i)
        (new QPushButton(captions.at(i), popup))->setGeometry(lefts.at(i), buttonTop, 58, 25);
    auto* status = new QStatusBar(popup);
    status->setSizeGripEnabled(false);
    status->setGeometry(0, height - 19, width, 19);
    return popup;
}

// The spot's rectangle: shows the popup on entry, hides it on leaving.
class TSpotArea : public QWidget {
public:
    TSpotArea(QLabel* photograph, QMainWindow* window)
        : QWidget(photograph), FPhotograph(photograph), FWindow(window) {}

    // Keeps the rectangle on the photograph as the label centres it.
    void Follow() { setGeometry(SpotOnPhoto.translated(PhotoTopLeft())); }

protected:
    void enterEvent(QEnterEvent*) override {
        if (!FPopup)
            FPopup = BuildPopup(FWindow);
        // Placed as the utility places its popup: beside the photograph, from the main
        // window's outer corner.
        const QPoint photo = FPhotograph->mapTo(FWindow, PhotoTopLeft());
        FPopup->move(FWindow->frameGeometry().topLeft() + photo + PopupOnPhoto);
        FPopup->show();
#ifdef ACTIVATE_POPUP
        FPopup->activateWindow();
#endif
    }

    void leaveEvent(QEvent*) override {
        if (FPopup)
            FPopup->hide();
    }

private:
    QPoint PhotoTopLeft() const {
        const QSize size = FPhotograph->pixmap().deviceIndependentSize().toSize();
        return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size,
                                   FPhotograph->contentsRect())
            .topLeft();
    }

    QLabel* FPhotograph;
    QMainWindow* FWindow;
    QWidget* FPopup = nullptr;
};

// The label tells the spot's rectangle when it has moved the photograph.
class TPhotograph : public QLabel {
public:
    using QLabel::QLabel;
    TSpotArea* Spot = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        if (Spot)
            Spot->Follow();
    }
};

} // namespace

static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    InitResources();
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Setup"));
    QFile photograph(QStringLiteral(":/board.jpg"));
    photograph.open(QIODevice::ReadOnly);
    auto* label = new TPhotograph(&window);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(QPixmap::fromImage(DecodeJpeg(photograph.readAll())));
    label->Spot = new TSpotArea(label, &window);
    window.setCentralWidget(label);
    window.menuBar()
        ->addMenu(QStringLiteral("&File"))
        ->addAction(QStringLiteral("&Exit"), &window, &QWidget::close);
    window.showMaximized();
    return application.exec();
}
