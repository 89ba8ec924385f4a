#pragma once

// Fills theComponentTable with the 94 components and air, aliases equal to the standard names,
// and the ISO 6976:1995 constants of the common natural-gas components.
void FillTestComponentTable();

// Default settings, no calibration-gas uncertainties, the table above: a fresh start for a test.
void ResetCalcGlobals();
