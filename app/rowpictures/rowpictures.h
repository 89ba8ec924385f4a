#pragma once

#include <initializer_list>

#include "controls/rowimages.h"

// The 16×16 pictures that the program's lists show in front of a row, one picture per icon
// resource, shared by every window that shows it.
enum RowImageResource {
    IconRowPassed = 143,   // green square with a white tick
    IconRowFailed = 144,   // red circle with a white cross
    IconRowNoLimit = 146,  // blue circle with a white "?"
    IconRowManual = 149,   // empty: entered by hand
};

// An image list whose image i is the picture of the i-th resource, with its meaning, e.g.
// "соответствует", for assistive tools.
CRowImageList RowImageList(std::initializer_list<RowImageResource> resources);
