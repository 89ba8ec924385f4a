#pragma once

#include "controls/dialogtemplate.h"

// The main window: template 367.
const DialogTemplate& MainDialogTemplate();
