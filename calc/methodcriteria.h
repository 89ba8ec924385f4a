#pragma once

// Permissible RSD of the mean peak area, %, for a mean concentration in mol%; 0 where the
// measurement procedure gives none.
double RsdLimit(double molPercent);

// Repeatability limit of a concentration, mol%; 0 where the procedure gives none.
double RepeatabilityLimit(double molPercent);
