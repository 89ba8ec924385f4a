#pragma once

#include "controls/dialogtemplate.h"

// The calculation settings: template 131.
const DialogTemplate& SettingsDialogTemplate();
