#pragma once

#include <QMessageBox>
#include <QString>

/// \file
/// What a message box is asked to show.

/// What the program asks of a message box; every box goes through TApplication::MessageBox so that
/// tests can answer it instead of a person.
struct TMessageBoxRequest {
    /// The message itself.
    QString Text;
    /// The box's window title.
    QString Caption;
    /// The icon beside the text; none by default.
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    /// The buttons offered; OK alone by default.
    QMessageBox::StandardButtons Buttons = QMessageBox::Ok;
    /// The button that Enter presses; none chosen by default, which leaves the choice to the box.
    QMessageBox::StandardButton DefaultButton = QMessageBox::NoButton;
};
