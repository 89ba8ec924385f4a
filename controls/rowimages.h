#pragma once

#include <QIcon>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <vector>

// The 16×16 pictures that lists show in front of a row, one picture per icon resource, shared by
// every window that shows it. Each picture has a short meaning, which assistive tools read out
// where the sighted user sees the picture.
enum RowImageResource {
    IconRowPassed = 143,   // green square with a white tick
    IconRowFailed = 144,   // red circle with a white cross
    IconRowNoLimit = 146,  // blue circle with a white "?"
    IconRowManual = 149,   // empty: entered by hand
};

// An image list: image i is the picture of the i-th resource it is made with.
class CRowImageList {
public:
    CRowImageList(std::initializer_list<RowImageResource> resources);

    // The picture of the image, or nothing when there is no such image.
    QVariant Image(int image) const;
    // What the picture says, e.g. "соответствует"; empty when there is no such image.
    QString Meaning(int image) const;
    // The text of a cell that shows the image, as assistive tools read it: the cell's own text
    // and the picture's meaning. Nothing when there is no such image.
    QVariant AccessibleText(int image, const QString& cellText) const;

private:
    struct Entry {
        QIcon icon;
        QString meaning;
    };
    std::vector<Entry> images_;
};
