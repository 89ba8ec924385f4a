/*
 * Builds the image lists shown in front of list rows. RowImageList keeps the caller's order of
 * resources. For each one it finds the kPictures entry with that resource and loads its icon
 * through SharedIcon. Each image is paired with its meaning text.
 */
#include "app/rowpictures/rowpictures.h"

#include <vector>

#include "controls/sharedicons.h"
#include "res/icons.h"

namespace {

// Ties one resource to its icon file name and its meaning, stored as UTF-8.
struct RowPicture {
    RowImageResource resource;
    const char* file;
    const char* meaning;
};

constexpr RowPicture kPictures[] = {
    {IconRowPassed, "row-passed", "соответствует"},
    {IconRowFailed, "row-failed", "не соответствует"},
    {IconRowNoLimit, "row-nolimit", "нет предела ОСКО"},
    {IconRowManual, "row-manual", "введён вручную"},
};

RowImage Picture(RowImageResource resource) {
    for (const RowPicture& picture : kPictures) {
        if (picture.resource == resource)
            return {SharedIcon(IconResourcePath(picture.file)), QString::fromUtf8(picture.meaning)};
    }
    // A resource missing from kPictures gives an empty image that still takes its slot, so later
    // indices stay aligned.
    return {};
}

}  // namespace

CRowImageList RowImageList(std::initializer_list<RowImageResource> resources) {
    std::vector<RowImage> images;
    images.reserve(resources.size());
    for (RowImageResource resource : resources)
        images.push_back(Picture(resource));
    return CRowImageList(std::move(images));
}
