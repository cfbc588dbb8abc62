#pragma once

#include "ESetupError.h"

// Raised when a timer cannot be set.
class EOutOfResources : public ESetupError {
public:
    using ESetupError::ESetupError;
};
