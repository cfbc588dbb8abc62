#pragma once

/// \file
/// The setup controls' umbrella header: every public header of libsetupctrls (the supporter's
/// are in SetupSupport.h).

#include "Anchors.h"
#include "EOutOfResources.h"
#include "ESetupError.h"
#include "MessageBoxRequest.h"
#include "PlatformChoice.h"
#include "RenderRing.h"
#include "SetupAccessibility.h"
#include "SetupEnums.h"
#include "SetupTypes.h"
#include "StandardStreams.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TCheckBox.h"
#include "TComponentState.h"
#include "TLayoutReferences.h"
#include "TMenuItemClick.h"
#include "TNamedReference.h"
#include "TPicture.h"
#include "TPopupForm.h"
#include "TRadioPanel.h"
#include "TSpotMenuItem.h"
#include "TTwoJumper.h"
