#pragma once

#include <QUrl>
#include <functional>

// Opening a document, the help page or a link with the desktop's program goes through one seam,
// so tests can see what would open without starting a browser.
// Returns what the desktop (or the test handler) answered.
bool OpenWithShell(const QUrl& url);

using ShellOpenHandler = std::function<bool(const QUrl&)>;
// Replaces the desktop's opener for tests; an empty handler brings it back.
void SetShellOpenHandler(ShellOpenHandler handler);
