#include "calc/calcsettings.h"

CCalcSettings calcSettings;
