#pragma once

#include <QLabel>
#include <QSize>
#include <QString>

// A static control: a label of plain text that lays out no more of its text than its box shows,
// so that a text of any length (names from a file) costs a paint what its visible lines cost, and
// shows what the whole text shows there. text(), and so what is read out to the user, stays the
// whole text. A centred label lays out its whole text: a line too long for it shows its middle.
class CStaticLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The part of the text painted for the box and font it was taken for.
    QString shownFrom_;
    QSize shownRoom_;
    QFont shownFont_;
    QString shown_;
    bool rightToLeft_ = false;
};
