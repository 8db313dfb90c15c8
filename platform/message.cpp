/*
 * Passes each message to the installed handler, or prints it to stderr when there is none.
 */
#include "message.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex g_handlerMutex;  // guards g_handler
MessageHandler g_handler;

}  // namespace

MessageResult ShowMessage(const std::string& text, MessageButtons buttons)
{
    MessageHandler handler;
    {
        // The handler is copied and called after unlocking, so it may itself call ShowMessage or
        // SetMessageHandler without deadlock.
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    if (handler)
        return handler(text, buttons);
    std::fprintf(stderr, "%s\n", text.c_str());
    return buttons == MessageButtons::YesNo ? MessageResult::No : MessageResult::Ok;
}

void SetMessageHandler(MessageHandler handler)
{
    std::lock_guard lock(g_handlerMutex);
    g_handler = std::move(handler);
}

}  // namespace platform
