#include "controls/rowimages.h"

namespace {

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

const RowPicture* Find(RowImageResource resource) {
    for (const RowPicture& picture : kPictures) {
        if (picture.resource == resource)
            return &picture;
    }
    return nullptr;
}

}  // namespace

CRowImageList::CRowImageList(std::initializer_list<RowImageResource> resources) {
    for (RowImageResource resource : resources) {
        const RowPicture* picture = Find(resource);
        if (!picture) {
            images_.push_back({});
            continue;
        }
        images_.push_back(
            {QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(picture->file))),
             QString::fromUtf8(picture->meaning)});
    }
}

QVariant CRowImageList::Image(int image) const {
    if (image < 0 || image >= static_cast<int>(images_.size()))
        return {};
    return images_[static_cast<size_t>(image)].icon;
}

QString CRowImageList::Meaning(int image) const {
    if (image < 0 || image >= static_cast<int>(images_.size()))
        return {};
    return images_[static_cast<size_t>(image)].meaning;
}

QVariant CRowImageList::AccessibleText(int image, const QString& cellText) const {
    const QString meaning = Meaning(image);
    if (meaning.isEmpty())
        return {};
    return cellText.isEmpty() ? meaning : cellText + QStringLiteral(", ") + meaning;
}
