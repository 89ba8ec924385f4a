#pragma once

// Outcome of comparing RSDs with their permissible values, per component and for a whole series.
enum CheckVerdict {
    VerdictFailed = 0,  // an RSD above its permissible RSD
    VerdictPassed = 1,
    VerdictNoLimit = 2,     // the procedure gives no permissible RSD for the concentration
    VerdictTooFewRuns = 3,  // whole series only: fewer than five analyses
};
