#pragma once

#include <QIcon>
#include <QString>
#include <functional>

// Pictures that many windows show are made once per application and shared: an icon made anew
// for every window would render its pixmaps anew, and Qt's pixmap cache would keep each copy.
// An icon is made on its first use and released with the application, before the windowing
// system goes away; an application made after that makes its icons afresh.

// The icon known by `name`, made by `make` on its first use.
QIcon SharedIcon(const QString& name, const std::function<QIcon()>& make);

// The icon of the picture file at `path`.
QIcon SharedIcon(const QString& path);
