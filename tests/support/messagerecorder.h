#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/message.h"

namespace testsupport {

// Takes the place of the message boxes while it lives, keeps their texts and
// answers every question with the given answer.
class MessageRecorder {
public:
    explicit MessageRecorder(platform::MessageResult answer = platform::MessageResult::Ok)
    {
        platform::SetMessageHandler([this, answer](const std::string& text, platform::MessageButtons) {
            std::lock_guard lock(mutex_);
            texts_.push_back(text);
            return answer;
        });
    }
    ~MessageRecorder() { platform::SetMessageHandler(nullptr); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<std::string> texts() const
    {
        std::lock_guard lock(mutex_);
        return texts_;
    }

private:
    mutable std::mutex mutex_;  // guards texts_
    std::vector<std::string> texts_;
};

}  // namespace testsupport
