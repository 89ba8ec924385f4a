/*
 * Maps an index into a fixed list of pictures with spoken meanings, returning empty variants for
 * indexes outside the list.
 */
#include "controls/rowimages.h"

CRowImageList::CRowImageList(std::vector<RowImage> images) : images_(std::move(images)) {}

const RowImage* CRowImageList::Find(int image) const {
    if (image < 0 || image >= static_cast<int>(images_.size()))
        return nullptr;
    return &images_[static_cast<size_t>(image)];
}

QVariant CRowImageList::Image(int image) const {
    const RowImage* found = Find(image);
    return found ? QVariant(found->picture) : QVariant();
}

QVariant CRowImageList::AccessibleText(int image, const QString& cellText) const {
    const RowImage* found = Find(image);
    if (!found || found->meaning.isEmpty())
        return {};
    // With cell text "Done" and meaning "failed" this gives "Done, failed"; an empty cell gives
    // "failed" alone.
    return cellText.isEmpty() ? found->meaning : cellText + QStringLiteral(", ") + found->meaning;
}
