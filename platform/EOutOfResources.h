#pragma once

#include "setupctrls_export.h"

#include "ESetupError.h"

/// \file
/// The error raised when the system refuses a resource the controls need.

/// Raised when a timer cannot be set.
///
/// The setup supporter raises it when the system gives it no timer ("Not enough timers
/// available"). Like every error that escapes a handler or slot, TApplication catches it and
/// shows its text in the error box, and the program goes on.
class SETUPCTRLS_EXPORT EOutOfResources : public ESetupError {
public:
    using ESetupError::ESetupError;
};
