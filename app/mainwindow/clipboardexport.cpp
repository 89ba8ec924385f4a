/*
 * Builds one text from any item model: the header captions first, then each row's display texts
 * read through the model's own index, so it takes the order the model holds.
 */
#include "app/mainwindow/clipboardexport.h"

#include <QAbstractItemModel>

#include "platform/text.h"

QString ListClipboardText(const QAbstractItemModel& model) {
    const int columns = model.columnCount();
    QString text;
    for (int c = 0; c < columns; ++c) {
        text += model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        text += u'\t';
    }
    text += QStringLiteral("\r\n");
    for (int r = 0; r < model.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            text += QString::fromStdString(platform::RemoveStoredOrderWrap(
                model.data(model.index(r, c), Qt::DisplayRole).toString().toStdString()));
            text += u'\t';
        }
        text += QStringLiteral("\r\n");
    }
    // Runs over the finished text, captions and names included, so "1.5" and "н.д." both change.
    text.replace(u'.', u',');
    return text;
}
