#pragma once

#include <QUrl>
#include <functional>
#include <string>

// Opening a document, the help page or a link with the desktop's program goes through one seam,
// so tests can see what would open without starting a browser.
// Returns what the desktop (or the test handler) answered.
bool OpenWithShell(const QUrl& url);

// The "file:" URL of the file that `path` (absolute) names, byte for byte: every byte that a URL's
// path cannot hold as it stands is percent-encoded, so a name that is not UTF-8 (a folder in
// Windows-1251) reaches the desktop's program as it is. QUrl::fromLocalFile takes a QString,
// which cannot hold such a name; for a path in UTF-8 both give the same URL.
QUrl LocalFileUrl(const std::string& path);

using ShellOpenHandler = std::function<bool(const QUrl&)>;
// Replaces the desktop's opener for tests; an empty handler brings it back.
void SetShellOpenHandler(ShellOpenHandler handler);
