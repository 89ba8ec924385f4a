#pragma once

#include "controls/dialogtemplate.h"

// The open-chromatogram dialog: template 172.
const DialogTemplate& OpenDialogTemplate();
