#pragma once

// The setup supporter with its Help, Technical Support and installed-cards windows: every public
// header of libsetupsupport (the controls' are in SetupCtrls.h).
#include "HelpText.h"
#include "TCalibEntry.h"
#include "THelpForm.h"
#include "TPCIForm.h"
#include "TSetupSupporter.h"
#include "TTechForm.h"
