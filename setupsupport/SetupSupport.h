#pragma once

/// \file
/// The setup supporter's umbrella header: the supporter with its Help, Technical Support and
/// installed-cards windows, every public header of libsetupsupport (the controls' are in
/// SetupCtrls.h).

#include "HelpText.h"
#include "TCalibEntry.h"
#include "THelpForm.h"
#include "TPCIForm.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
