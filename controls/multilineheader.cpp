/*
 * Paints header sections whose owner-draw flag is set: the style draws the frame and background
 * without text, icon or sort arrow, and the caption is then drawn over it by the static helpers.
 * CaptionText shortens the caption, CaptionFont halves the font, CaptionFlags picks the alignment
 * and CaptionLines does the wrapping. Other sections go to the plain QHeaderView painting.
 */
#include "controls/multilineheader.h"

#include <QPainter>
#include <QStyleOptionHeader>

#include "controls/wrapatblanks.h"

CMultiLineHeaderCtrl::CMultiLineHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSortIndicatorShown(false);
    setSectionsClickable(false);
}

void CMultiLineHeaderCtrl::SetOwnerDraw(int section, bool ownerDraw) {
    if (section < 0) {
        return;
    }
    // Growing fills the new entries with false, so setting section 5 on an empty vector leaves
    // sections 0 to 4 plain.
    if (static_cast<size_t>(section) >= ownerDraw_.size()) {
        ownerDraw_.resize(static_cast<size_t>(section) + 1, false);
    }
    ownerDraw_[static_cast<size_t>(section)] = ownerDraw;
    updateSection(section);
}

void CMultiLineHeaderCtrl::SetOwnerDrawAll() {
    // Sections added later lie beyond the vector, so IsOwnerDraw reports them plain.
    ownerDraw_.assign(static_cast<size_t>(count()), true);
    viewport()->update();
}

bool CMultiLineHeaderCtrl::IsOwnerDraw(int section) const {
    return section >= 0 && static_cast<size_t>(section) < ownerDraw_.size() &&
           ownerDraw_[static_cast<size_t>(section)];
}

QString CMultiLineHeaderCtrl::CaptionText(const QString& caption) {
    if (caption.size() <= kMaxCaptionLength) {
        return caption;
    }
    // Never leave half of a surrogate pair at the end.
    const int length = caption.at(kMaxCaptionLength - 1).isHighSurrogate() ? kMaxCaptionLength - 1
                                                                           : kMaxCaptionLength;
    // With a high surrogate at index 254, 254 characters are kept, so the pair is dropped whole.
    return caption.left(length);
}

std::optional<QFont> CMultiLineHeaderCtrl::CaptionFont(const QFont& headerFont) {
    QFont font = headerFont;
    // pixelSize() is -1 for a font sized in points, so such fonts take the point-size branch.
    if (headerFont.pixelSize() > 0) {
        const int half = headerFont.pixelSize() / 2;
        if (half < 1) {
            return std::nullopt;
        }
        font.setPixelSize(half);
    } else {
        // The point size is truncated before halving: 15.5 becomes 15, then 7.
        const int half = static_cast<int>(headerFont.pointSizeF()) / 2;
        if (half < 1) {
            return std::nullopt;
        }
        font.setPointSize(half);
    }
    return font;
}

int CMultiLineHeaderCtrl::CaptionFlags(const QString& caption) {
    if (caption.contains(QLatin1Char(' '))) {
        return Qt::AlignHCenter | Qt::AlignTop;
    }
    return Qt::AlignCenter | Qt::TextSingleLine;
}

QString CMultiLineHeaderCtrl::CaptionLines(const QString& caption, const QFont& font, int width) {
    // Qt's own word wrap would also break after hyphens and between punctuation marks.
    if (!caption.contains(QLatin1Char(' '))) {
        return caption;
    }
    return WrappedAtBlanks(caption, QFontMetrics(font), width);
}

void CMultiLineHeaderCtrl::paintSection(QPainter* painter, const QRect& rect,
                                        int logicalIndex) const {
    if (!IsOwnerDraw(logicalIndex)) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    if (!rect.isValid()) {
        return;
    }
    // The header draws the section's frame and background; the caption is ours.
    QStyleOptionHeader option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    option.text.clear();
    option.icon = QIcon();
    option.sortIndicator = QStyleOptionHeader::None;
    // The style may leave its own clip behind; the caption starts from the header's state.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
    // This second save lets the restore at the end undo the font, pen and clip set for the
    // caption.
    painter->save();

    const QString caption = CaptionText(
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString());
    // With no usable half size, the painter keeps the font it already holds.
    if (const std::optional<QFont> font = CaptionFont(this->font())) {
        painter->setFont(*font);
    }
    painter->setPen(option.palette.color(QPalette::ButtonText));
    // Intersecting keeps any clip the painter already had, so the caption never draws outside it
    // or outside the section.
    painter->setClipRect(rect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    painter->drawText(rect, CaptionFlags(caption),
                      CaptionLines(caption, painter->font(), rect.width()));
    painter->restore();
}
