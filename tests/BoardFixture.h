#pragma once

#include "SetupCtrls.h"
#include "TApplication.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

// A small main window with a board picture, a menu bar with "&File" and "&Help", and room for
// spots and option panels, shown offscreen so that first paints happen as in the program.
class TBoardFixture {
public:
    // Centred is the program's own board; AsDesigned leaves the board at (134, 34), so that
    // positions in a test compare with the layout's numbers.
    enum TPlacement { Centred, AsDesigned };

    explicit TBoardFixture(TPlacement placement = Centred) {
        Window.resize(1032, 776);
        Client = new QWidget(&Window);
        Window.setCentralWidget(Client);
        Menu = new QMenuBar(&Window);
        Window.setMenuBar(Menu);
        Menu->addMenu(new QMenu(QStringLiteral("&File"), &Window));
        Menu->addMenu(new QMenu(QStringLiteral("&Help"), &Window));
        Board = new TBoardImage(Client);
        Board->setAutoSize(false);
        Board->setStretch(true);
        Board->setGeometry(134, 34, 600, 553);
        Board->setMenu(Menu);
        Board->setCenterOnForm(placement == Centred);
        TPicture picture;
        picture.SetGraphic(Photograph());
        Board->setPicture(&picture);
        TApplication::Instance()->setMainForm(&Window);
    }

    ~TBoardFixture() { TApplication::Instance()->setMainForm(nullptr); }

    static QImage Photograph() {
        QImage image(600, 553, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 7) % 256, (y * 3) % 256, (x + 2 * y) % 256));
        return image;
    }

    // The same board at twice the size, and no enlargement of Photograph(): every device pixel has
    // a value of its own, so a doubled small picture can never pass for it.
    static QImage LargePhotograph() {
        QImage image(1200, 1106, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 5) % 256, (y * 11) % 256, (3 * x + y) % 256));
        return image;
    }

    void AddLargePicture() {
        TPicture picture;
        picture.SetGraphic(LargePhotograph());
        Board->setLargePicture(&picture);
    }

    TBoardHighlight* AddSpot(const QString& name, const QRect& bounds, const QString& title = {},
                             SetupEnums::THighlightType type = SetupEnums::htSettings) {
        auto* spot = new TBoardHighlight(Board);
        spot->setObjectName(name);
        spot->setGeometry(bounds);
        spot->setHighlightType(type);
        spot->setTitle(title);
        return spot;
    }

    TRadioPanel* AddPanel(const QString& name, const QRect& bounds) {
        auto* panel = new TRadioPanel(Client);
        panel->setObjectName(name);
        panel->setGeometry(bounds);
        return panel;
    }

    // Shows the window and paints it, so every spot runs its first-paint set-up.
    void Show() {
        Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
        Window.repaint();
    }

    QMainWindow Window;
    QWidget* Client;
    QMenuBar* Menu;
    TBoardImage* Board;
};
