/*
 * Caches icons by name in a hash created on the first call. A post routine frees the hash when the
 * application object goes, and a later call starts a new one.
 */
#include "controls/sharedicons.h"

#include <QCoreApplication>
#include <QHash>

namespace {

QHash<QString, QIcon>* icons = nullptr;

void ReleaseIcons() {
    delete icons;
    icons = nullptr;
}

}  // namespace

QIcon SharedIcon(const QString& name, const std::function<QIcon()>& make) {
    if (icons == nullptr) {
        icons = new QHash<QString, QIcon>;
        qAddPostRoutine(ReleaseIcons);
    }
    auto found = icons->constFind(name);
    // make runs only on a miss; later calls with the same name ignore their own make.
    if (found == icons->constEnd())
        found = icons->insert(name, make());
    return *found;
}

QIcon SharedIcon(const QString& path) {
    return SharedIcon(path, [&path] { return QIcon(path); });
}
