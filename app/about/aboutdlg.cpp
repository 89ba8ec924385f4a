/*
 * Builds the About box from its template and fills it once, in the constructor. The build date,
 * version and checksum labels get their texts from the abouttexts helpers, and the web and mail
 * labels are styled as links. The dialog filters mouse releases on those two labels itself and
 * opens the matching address through OpenWithShell. Run creates the dialog on the stack and
 * returns the result of exec; the OK button, control 1, accepts it.
 */
#include "app/about/aboutdlg.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>

#include "app/about/abouttexts.h"
#include "controls/shellopen.h"
#include "controls/templatelayer.h"
#include "res/templates/aboutdialog.h"

namespace {

// Control ids looked up in the template; the tests find the same controls by these numbers written
// as object names.
constexpr unsigned kVersionId = 2690;
constexpr unsigned kBuildDateId = 2435;
constexpr unsigned kChecksumId = 2691;
constexpr unsigned kWebLinkId = 2424;
constexpr unsigned kMailLinkId = 2425;

// The compiler's date of this file's build, "Mmm dd yyyy".
constexpr const char* kBuildDate = __DATE__;

}  // namespace

const char* const CAboutDlg::kWebAddress = "https://zandrix.example/";
const char* const CAboutDlg::kMailAddress = "mailto:support@zandrix.example";

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    BuildFromTemplate(this, AboutDialogTemplate());
    // Freezes the dialog at the size the template gave it, so it cannot be resized.
    setFixedSize(size());
    connect(ControlAs<QPushButton>(this, 1), &QPushButton::clicked, this, &QDialog::accept);
    // Filling happens here, so both Run and a bare construction show a complete dialog.
    OnInitDialog();
}

int CAboutDlg::Run(QWidget* parent) {
    CAboutDlg dialog(parent);
    return dialog.exec();
}

bool CAboutDlg::OnInitDialog() {
    ControlAs<QLabel>(this, kBuildDateId)
        ->setText(QString::fromStdString(BuildDateText(kBuildDate)));

    webLink = ControlAs<QLabel>(this, kWebLinkId);
    mailLink = ControlAs<QLabel>(this, kMailLinkId);
    // Both links take the mail label's font with normal weight and an underline, so they look
    // alike whatever the template set.
    QFont linkFont = mailLink->font();
    linkFont.setWeight(QFont::Normal);
    linkFont.setUnderline(true);
    for (QLabel* link : {webLink, mailLink}) {
        link->setFont(linkFont);
        link->setCursor(Qt::PointingHandCursor);
        // The dialog itself watches both labels, and eventFilter turns their clicks into OnWebLink
        // or OnMailLink.
        link->installEventFilter(this);
        OnCtlColor(link);
    }

    ControlAs<QLabel>(this, kVersionId)->setText(GetVersionText());
    ShowChecksum();
    return true;
}

QString CAboutDlg::GetVersionText() {
    return QString::fromStdString(
        VersionText(QALT_VERSION_MAJOR, QALT_VERSION_MINOR, QALT_VERSION_TWEAK));
}

void CAboutDlg::ShowChecksum() {
    // The running image itself, even when its file has been replaced or removed since it started.
    const std::uint32_t crc = FileChecksum("/proc/self/exe");
    ControlAs<QLabel>(this, kChecksumId)->setText(QString::fromStdString(ChecksumText(crc)));
}

void CAboutDlg::OnCtlColor(QLabel* link) {
    QPalette palette = link->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 127));
    link->setPalette(palette);
}

void CAboutDlg::OnWebLink() {
    OpenWithShell(QUrl(QString::fromLatin1(kWebAddress)));
}

void CAboutDlg::OnMailLink() {
    OpenWithShell(QUrl(QString::fromLatin1(kMailAddress)));
}

bool CAboutDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease || (watched != webLink && watched != mailLink))
        return QDialog::eventFilter(watched, event);
    // A click is a release of the left button over the link it was pressed on.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const auto* link = static_cast<QWidget*>(watched);
    if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint())) {
        if (watched == webLink)
            OnWebLink();
        else
            OnMailLink();
    }
    // Both paths pass the event on, so the labels still receive every release.
    return QDialog::eventFilter(watched, event);
}
