#pragma once

#include <QMessageBox>
#include <QString>

// What the program asks of a message box; every box goes through TApplication::MessageBox so that
// tests can answer it instead of a person.
struct TMessageBoxRequest {
    QString Text;
    QString Caption;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons Buttons = QMessageBox::Ok;
    QMessageBox::StandardButton DefaultButton = QMessageBox::NoButton;
};
