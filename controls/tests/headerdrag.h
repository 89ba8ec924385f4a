#pragma once

#include <QHeaderView>
#include <QtTest>

// Drags the caption of one column with the mouse and drops it on the far half of another, as a
// user who wants the columns in another order would.
inline void DragCaption(QHeaderView* header, int from, int onto) {
    const int y = header->height() / 2;
    const QPoint start(header->sectionViewportPosition(from) + header->sectionSize(from) / 2, y);
    const int far = from < onto ? header->sectionSize(onto) * 3 / 4 : header->sectionSize(onto) / 4;
    const QPoint end(header->sectionViewportPosition(onto) + far, y);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(header->viewport(), start + (end - start) * step / 10);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, end);
}

// The columns stand in the order of the model.
inline bool InModelOrder(const QHeaderView* header) {
    for (int column = 0; column < header->count(); ++column) {
        if (header->visualIndex(column) != column)
            return false;
    }
    return true;
}
