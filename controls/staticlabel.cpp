#include "controls/staticlabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringView>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace {

// The toolkit's text engine shapes a paragraph in items of at most this many characters, and at
// the edge of one within a run of blanks it breaks the line: a run of blanks that long shows as an
// empty line. Shortening a run by whole items keeps every later edge where it was.
constexpr qsizetype kItemLength = 4096;

// Where the run of blanks, or of characters other than blanks, that starts at `from` ends.
qsizetype RunEnd(QStringView paragraph, qsizetype from) {
    if (paragraph[from] == u' ') {
        while (from < paragraph.size() && paragraph[from] == u' ')
            ++from;
        return from;
    }
    const qsizetype blank = paragraph.indexOf(u' ', from);
    return blank < 0 ? paragraph.size() : blank;
}

// The part of a plain text that `lines` lines of `width` pixels can show, found with no look at
// the font: every character is taken to be at least a pixel wide, so that a line holds at most
// width + 1 of them. The text comes back whole when it is no longer than a few such lines. Else
// the paragraphs beyond the room go, and the text ends once the room is full or at a run of
// blanks that fills it with empty lines; a word longer than two lines leaves out whole items of
// its middle. Laid out in the room, word-wrapped or not, the part shows what the whole text shows
// there: a word too long for a line still fills it to the edge from either end, and what follows
// it starts the next line. Not kept: a pile of thousands of zero-width characters (combining
// marks on one letter), which the toolkit draws by no simple rule.
QString TextWithinRoom(const QString& text, int lines, int width) {
    const qsizetype lineChars = qsizetype{std::max(width, 1)} + 1;
    const qsizetype lineCount = std::max(lines, 1);
    // A line shown holds characters that fit, at most a line of them, and after them a run of
    // blanks hanging at its end or a word too long for it; each run counts for at most a line. Two
    // lines more than the room are kept for the breaks of its last lines, which depend on them.
    const qsizetype room = 2 * (lineCount + 2) * lineChars;
    if (text.size() <= room)
        return text;

    QString shown;
    const QStringView whole(text);
    qsizetype used = 0;
    qsizetype start = 0;
    for (qsizetype paragraph = 0; paragraph < lineCount && used < room; ++paragraph) {
        if (paragraph > 0)
            shown += u'\n';
        qsizetype end = whole.indexOf(u'\n', start);
        if (end < 0)
            end = whole.size();
        const QStringView line = whole.sliced(start, end - start);
        for (qsizetype run = 0; run < line.size() && used < room;) {
            const qsizetype runEnd = RunEnd(line, run);
            const qsizetype length = runEnd - run;
            if (line[run] == u' ') {
                // Blanks enough for an empty line beyond every line of the room hide all after.
                if (length > (lineCount + 2) * kItemLength)
                    return shown;
                shown += line.sliced(run, length);
                used += std::min(length, lineChars) + lineChars * (length / kItemLength);
            } else {
                // A word too long for a line fills it from either end, whole items of its middle
                // left out.
                const qsizetype leftOut = (length - 2 * lineChars) / kItemLength * kItemLength;
                if (leftOut > 0) {
                    shown += line.sliced(run, lineChars);
                    shown += line.sliced(run + lineChars + leftOut, length - lineChars - leftOut);
                } else {
                    shown += line.sliced(run, length);
                }
                used += std::min(length, lineChars);
            }
            run = runEnd;
        }
        if (end == whole.size())
            break;
        start = end + 1;
    }
    return shown;
}

}  // namespace

void CStaticLabel::paintEvent(QPaintEvent* event) {
    const QString whole = text();
    // The box QLabel lays its text out in: the contents less the margin and, beside a frame, half
    // an "x" of indent on the sides the text is aligned to.
    QRect box = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const bool sameText =
        whole.constData() == shownFrom_.constData() && whole.size() == shownFrom_.size();
    if (!sameText || box.size() != shownRoom_ || font() != shownFont_) {
        const QFontMetrics metrics(font());
        const int lineHeight = std::max(1, std::min(metrics.height(), metrics.lineSpacing()));
        const int lines = (box.height() + lineHeight - 1) / lineHeight + 1;
        shown_ = TextWithinRoom(whole, lines, box.width());
        rightToLeft_ = whole.isRightToLeft();
        shownFrom_ = whole;
        shownRoom_ = box.size();
        shownFont_ = font();
    }
    // A centred line too long for the box shows its middle, which the shown part does not keep.
    if (!pixmap().isNull() || (alignment() & Qt::AlignHCenter) || shown_.size() == whole.size()) {
        QLabel::paintEvent(event);
        return;
    }
    const Qt::LayoutDirection direction = rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight;
    const Qt::Alignment align = QStyle::visualAlignment(direction, alignment());
    int indentation = indent();
    if (indentation < 0 && frameWidth() > 0)
        indentation = fontMetrics().horizontalAdvance(u'x') / 2 - margin();
    if (indentation > 0) {
        if (align & Qt::AlignLeft)
            box.setLeft(box.left() + indentation);
        if (align & Qt::AlignRight)
            box.setRight(box.right() - indentation);
        if (align & Qt::AlignTop)
            box.setTop(box.top() + indentation);
        if (align & Qt::AlignBottom)
            box.setBottom(box.bottom() - indentation);
    }
    const int flags = int(align) | (wordWrap() ? Qt::TextWordWrap : 0) |
                      (rightToLeft_ ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
    QPainter painter(this);
    drawFrame(&painter);
    QStyleOption option;
    option.initFrom(this);
    style()->drawItemText(&painter, box, flags, option.palette, isEnabled(), shown_,
                          foregroundRole());
}
