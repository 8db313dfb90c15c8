#pragma once

#include <QEventLoop>
#include <QMetaObject>

#include <thread>

// Runs work on a thread of its own while the window thread keeps handling
// its events, and gives its result once it is done: pauses of seconds
// between controller commands never freeze the window.
template <class Work>
auto RunOffWindowThread(Work work)
{
    QEventLoop loop;
    decltype(work()) result{};
    std::thread worker([&] {
        result = work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    return result;
}
