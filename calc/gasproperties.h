#pragma once

// Molar density of an ideal gas at 101.325 kPa and t °C, kmol/m3.
double MolarDensity(double t);
