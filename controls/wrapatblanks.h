#pragma once

#include <QFontMetrics>
#include <QString>

// The text broken into lines at its blanks, and only there, so that each line fits `room`
// pixels; a word longer than the room stays whole on a line of its own. Runs of blanks count as
// one.
QString WrappedAtBlanks(const QString& text, const QFontMetrics& metrics, int room);
