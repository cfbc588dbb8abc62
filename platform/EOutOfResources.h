#pragma once

#include "setupctrls_export.h"

#include "ESetupError.h"

// Raised when a timer cannot be set.
class SETUPCTRLS_EXPORT EOutOfResources : public ESetupError {
public:
    using ESetupError::ESetupError;
};
