#pragma once

#include <QImage>
#include <QLabel>
#include <QProxyStyle>
#include <QString>
#include <algorithm>

// A style that notes the longest text a widget handed it to lay out and draw, for tests that
// check what a label costs; set it on the widget with setStyle.
class LaidOutText : public QProxyStyle {
public:
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text, QPalette::ColorRole role) const override {
        longest = std::max(longest, text.size());
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }
    mutable qsizetype longest = 0;
};

// What the widget shows, as an image to compare.
inline QImage ShownImage(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What a plain label like `like` (its size, font, colours, frame, wrapping and alignment) shows of
// the whole `text`.
inline QImage PlainLabelImage(const QLabel& like, const QString& text) {
    QLabel plain(text);
    plain.setTextFormat(Qt::PlainText);
    plain.setWordWrap(like.wordWrap());
    plain.setAlignment(like.alignment());
    plain.setFrameStyle(like.frameStyle());
    plain.setFont(like.font());
    plain.setPalette(like.palette());
    plain.resize(like.size());
    return ShownImage(&plain);
}
