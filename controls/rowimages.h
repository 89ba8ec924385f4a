#pragma once

#include <QIcon>
#include <QString>
#include <QVariant>

#include <vector>

// One image of a list: the picture shown in front of a row, and what the picture says to a user
// who cannot see it.
struct RowImage {
    QIcon picture;
    QString meaning;
};

// An image list of a list view: image i is the i-th picture it is made with.
class CRowImageList {
public:
    explicit CRowImageList(std::vector<RowImage> images);

    // The picture of the image, or nothing when there is no such image.
    QVariant Image(int image) const;
    // The text of a cell that shows the image, as assistive tools read it: the cell's own text
    // and the picture's meaning. Nothing when there is no such image or it has no meaning.
    QVariant AccessibleText(int image, const QString& cellText) const;

private:
    const RowImage* Find(int image) const;

    std::vector<RowImage> images_;
};
