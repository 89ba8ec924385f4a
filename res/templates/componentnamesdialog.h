#pragma once

#include "controls/dialogtemplate.h"

// The component-names dialog: template 344.
const DialogTemplate& ComponentNamesDialogTemplate();
