#pragma once

#include "setupctrls_export.h"

#include <QString>

#include <stdexcept>

// Every exception the program raises derives from std::exception; this one carries a QString.
class SETUPCTRLS_EXPORT ESetupError : public std::runtime_error {
public:
    explicit ESetupError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
