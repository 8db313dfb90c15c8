#pragma once

#include <functional>
#include <string>

namespace platform {

enum class MessageButtons { Ok, YesNo };
enum class MessageResult { Ok, Yes, No };

// Every message box of the bench goes through ShowMessage. The application
// routes it to a real box; tests and the headless core install their own.
using MessageHandler = std::function<MessageResult(const std::string& text, MessageButtons buttons)>;

MessageResult ShowMessage(const std::string& text, MessageButtons buttons = MessageButtons::Ok);
// An empty handler restores the default, which prints the text to stderr and
// answers Ok (or No to a question).
void SetMessageHandler(MessageHandler handler);

}  // namespace platform
