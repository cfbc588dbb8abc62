#pragma once

/// \file
/// The setup controls' umbrella header.

// The reusable setup controls that every card's settings utility is built from.
#include "RenderRing.h"
#include "SetupAccessibility.h"
#include "SetupTypes.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TCheckBox.h"
#include "TLayoutReferences.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TSpotMenuItem.h"
#include "TTwoJumper.h"
