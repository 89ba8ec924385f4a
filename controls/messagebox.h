#pragma once

#include <QString>
#include <functional>

class QWidget;

// The program's one name, whatever its executable is called (qalt57-samples is the same
// program): the title of every message box and the prefix of its lines on standard error.
inline constexpr const char* kProgramName = "qalt57";

// Message boxes go through one seam, so tests can answer them without a modal loop.
enum class MessageIcon { Information, Warning, Error };

struct MessageRequest {
    QString caption;
    QString text;
    MessageIcon icon = MessageIcon::Information;
};

// Shows an OK message box titled with the program's name (or hands it to the test handler).
void ShowMessage(QWidget* parent, const QString& text, MessageIcon icon);

// Replaces the message box for tests; an empty handler brings the real box back.
using MessageHandler = std::function<void(const MessageRequest&)>;
void SetMessageHandler(MessageHandler handler);
