#pragma once

#include "setupctrls_export.h"

#include <QString>

#include <stdexcept>

/// \file
/// The base of the errors the setup controls raise.

/// Every exception the program raises derives from std::exception; this one carries a QString.
///
/// A handler or slot of a template may throw it (or any std::exception): TApplication catches
/// what escapes, shows what() in a critical message box and lets the program go on. No exception
/// may leave a function that Qt itself calls in any other way.
class SETUPCTRLS_EXPORT ESetupError : public std::runtime_error {
public:
    /// An error whose what() is \a message, in UTF-8.
    explicit ESetupError(const QString& message) : std::runtime_error(message.toStdString()) {}
};
