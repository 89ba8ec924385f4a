#pragma once

#include "controls/dialogtemplate.h"

// The About box: template 100.
const DialogTemplate& AboutDialogTemplate();
