// cvhost: drives automation objects from JSON lines on standard input (see README.md).
#include "cvhost/CommandHost.h"
#include "hostkit/ToolStart.h"

#include <QApplication>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    // Without a display the host still runs: controls get offscreen windows.
    cv::prepareToolStart();
    QApplication app(argc, argv);
    app.setApplicationName("cvhost");
    app.setQuitOnLastWindowClosed(false);

    cv::CommandHost host([](const QByteArray& line) {
        std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    // Standard input is read on its own thread so that the event loop (timer ticks, events)
    // keeps running while the host waits for the next request.
    std::thread reader([&host] {
        std::string line;
        while (std::getline(std::cin, line))
            host.enqueue(QByteArray::fromStdString(line));
        host.finishInput();
    });
    reader.detach();
    return app.exec();
}
