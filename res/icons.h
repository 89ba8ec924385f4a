#pragma once

#include <QString>
#include <string_view>

// Where the program finds its picture `name`: the SVG file res/icons/<name>.svg, built into the
// program as a resource. Every window and template names its pictures through this.
QString IconResourcePath(std::string_view name);
