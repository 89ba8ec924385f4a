/*
 * Greedy fill: each word joins the current line unless the joined line would be wider than the
 * room in pixels.
 */
#include "controls/wrapatblanks.h"

#include <QStringList>

QString WrappedAtBlanks(const QString& text, const QFontMetrics& metrics, int room) {
    QString wrapped;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // A line's first word is always taken, so an overlong word stands alone.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            wrapped += line + u'\n';
            line = word;
        } else {
            line = longer;
        }
    }
    return wrapped + line;
}
