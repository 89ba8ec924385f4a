#pragma once

#include "controls/dialogtemplate.h"

// The calibration check: template 142.
const DialogTemplate& CalibCheckDialogTemplate();
