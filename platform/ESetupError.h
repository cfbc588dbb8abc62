#pragma once

#include <QString>

#include <stdexcept>

// Every exception the program raises derives from std::exception; this one carries a QString.
class ESetupError : public std::runtime_error {
public:
    explicit ESetupError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
