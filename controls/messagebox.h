#pragma once

#include <QString>
#include <functional>

class QWidget;

// Message boxes go through one seam, so tests can answer them without a modal loop.
enum class MessageIcon { Information, Warning, Error };

struct MessageRequest {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Information;
};

// Shows an OK message box (or hands it to the test handler).
void ShowMessage(QWidget* parent, const MessageRequest& request);

// Replaces the message box for tests; an empty handler brings the real box back.
using MessageHandler = std::function<void(const MessageRequest&)>;
void SetMessageHandler(MessageHandler handler);
