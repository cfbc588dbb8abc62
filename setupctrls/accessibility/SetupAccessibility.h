#pragma once

#include "setupctrls_export.h"

/// \file
/// What screen readers are told of the setup controls.

/// Makes the setup controls known to screen readers: a spot is a button named after its popup,
/// checked while its popup is pinned; a jumper is a check box, checked while closed; a popup
/// describes itself with its option panel's lines; option panels and board pictures present their
/// controls in reading order; the Help and Technical Support windows are dialogs. Every board
/// picture calls it; calling it again does no harm.
SETUPCTRLS_EXPORT void InstallSetupAccessibility();
