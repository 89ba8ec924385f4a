#pragma once

#include <QFont>
#include <QHeaderView>

#include <optional>
#include <vector>

// The column header of the main window's composition and results lists. Its captions are column
// titles that may need two lines: the owner gives the header a font of twice the list font's
// height, which makes the header two text lines tall, and every owner-drawn section draws its
// caption at half that height, the list's own size. A caption with a blank wraps at its blanks,
// and only there, from the top of the section; one without a blank is one line, centred both ways
// and clipped. Sections that are not owner-drawn are drawn by the plain header in the header font.
// The header sorts nothing and shows no sort arrow.
class CMultiLineHeaderCtrl : public QHeaderView {
    Q_OBJECT
public:
    explicit CMultiLineHeaderCtrl(QWidget* parent = nullptr);

    // Owner-drawn or not, per section; sections are plain until said otherwise.
    void SetOwnerDraw(int section, bool ownerDraw);
    // Makes every section that exists now owner-drawn (the owner calls it after filling).
    void SetOwnerDrawAll();
    bool IsOwnerDraw(int section) const;

    // The longest caption drawn; the rest is cut off.
    static constexpr int kMaxCaptionLength = 255;

    // What an owner-drawn section draws, exposed for the tests.
    static QString CaptionText(const QString& caption);
    // The caption font: the header font at half its height, halved as integers toward zero
    // (pixel size 26 gives 13, point size 15 gives 7). Nothing when the half is no usable size;
    // the caption is then drawn in the header font.
    static std::optional<QFont> CaptionFont(const QFont& headerFont);
    // Centred; a caption with a blank is drawn from the top, one without as a single line.
    static int CaptionFlags(const QString& caption);
    // The caption as drawn in a section `width` pixels wide in `font`: one with a blank is broken
    // into lines at its blanks and nowhere else (not after a hyphen, not between "." and "("),
    // and a word wider than the section stays whole and is clipped; one without a blank is
    // returned as it is.
    static QString CaptionLines(const QString& caption, const QFont& font, int width);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    std::vector<bool> ownerDraw_;
};
