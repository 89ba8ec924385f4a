/*
 * ShowMessage builds a request titled with the program's name and passes it to the test handler
 * when one is set, returning at once. Otherwise it runs a modal OK box whose icon comes from
 * BoxIcon. SetMessageHandler swaps the handler that both paths check.
 */
#include "controls/messagebox.h"

#include <QMessageBox>

namespace {

MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Error:
            return QMessageBox::Critical;
        case MessageIcon::Information:
            break;
    }
    // Information, and any value outside the enum, gets the information icon.
    return QMessageBox::Information;
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& text, MessageIcon icon) {
    const MessageRequest request{QString::fromUtf8(kProgramName), text, icon};
    if (Handler()) {
        Handler()(request);
        return;
    }
    QMessageBox box(BoxIcon(request.icon), request.caption, request.text, QMessageBox::Ok, parent);
    // Messages name files and components; their text is never markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void SetMessageHandler(MessageHandler handler) {
    Handler() = std::move(handler);
}
